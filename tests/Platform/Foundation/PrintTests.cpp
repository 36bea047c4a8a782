/*
 * Checks that print hands each text to the innermost installed console as one line, and that the
 * outer console takes over again when the inner scope ends.
 */
#include "RecordingConsole.h"

#include <Foundation/Print.h>
#include <gtest/gtest.h>

using TestSupport::RecordingConsole;

TEST(Print, WritesWholeLinesToTheInstalledConsoleUntilItsScopeEnds) {
    const auto outer = RecordingConsole::make();
    const Foundation::ServiceOverride<Foundation::Console> outerScope(outer);
    Foundation::print("first");
    {
        const auto inner = RecordingConsole::make();
        const Foundation::ServiceOverride<Foundation::Console> innerScope(inner);
        Foundation::print("Ошибка: two\nlines");
        Foundation::print("");
        // A newline inside the text does not split the entry, and an empty text still counts as a
        // line. In the raw output each call adds one newline, so the empty text accounts for the
        // last one.
        EXPECT_EQ(inner->lines(), (std::vector<std::string>{"Ошибка: two\nlines", ""}));
        EXPECT_EQ(inner->output(), "Ошибка: two\nlines\n\n");
    }
    Foundation::print("last");
    EXPECT_EQ(outer->lines(), (std::vector<std::string>{"first", "last"}));
}
