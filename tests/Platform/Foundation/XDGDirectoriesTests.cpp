#include <Foundation/XDGDirectories.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// The hosts and the photo library take their data home by one rule; a
// relative XDG_DATA_HOME is invalid by the XDG base-directory rule and is
// ignored like an unset one.
TEST(DataHome, AnXdgDataHomeCountsOnlyWhenAbsolute) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> expected;
    } cases[] = {
        {"/data/home", "/home/u", "/data/home"},
        {"relative/dir", "/home/u", "/home/u/.local/share"},
        {"./dir", "/home/u", "/home/u/.local/share"},
        {"", "/home/u", "/home/u/.local/share"},
        {nullptr, "/home/u", "/home/u/.local/share"},
        {"/data/home", nullptr, "/data/home"},
        {"relative/dir", "", std::nullopt},
        {nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(Foundation::dataHomeDirectory(c.xdg, c.home), c.expected);
    }
}

// Restores HOME as it was when the test began.
class SavedHome {
public:
    SavedHome() {
        if (const char* home = std::getenv("HOME"))
            m_home = home;
    }
    ~SavedHome() {
        if (m_home)
            ::setenv("HOME", m_home->c_str(), 1);
        else
            ::unsetenv("HOME");
    }

private:
    std::optional<std::string> m_home;
};

TEST(DataHome, HomeIsTheHOMEVariableWhenSet) {
    const SavedHome saved;
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(Foundation::homeDirectory(), "/home/someone");
    ::setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(Foundation::dataHomeDirectory(), "/home/someone/.local/share");
    ::unsetenv("XDG_DATA_HOME");
}

} // namespace
