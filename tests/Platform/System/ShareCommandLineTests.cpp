/*
 * Feeds argument lists to parseShareCommandLine and checks what comes back: attachments grouped
 * into items, together with the container directory, system version and opener, or an error with a
 * one-line message. Most tests go through a helper that passes the main bundle's declaration; the
 * last one passes declarations of its own. The default container depends on XDG_DATA_HOME and
 * HOME, which belong to the whole process, so tests that check it set them before parsing.
 */
#include "ShareCommandLine.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

using System::AttachmentSpec;
using System::parseShareCommandLine;

namespace {

// The share extension's command line, as the host parses it for the bundle
// the extension declares.
Foundation::Result<System::ShareCommandLine>
parseShareIntake(const std::vector<std::string>& arguments) {
    return parseShareCommandLine(Foundation::BundleInfo::main(), arguments);
}

} // namespace

TEST(ShareCommandLine, GroupsAttachmentsIntoItems) {
    TestSupport::TemporaryDirectory dir;
    // The files must exist, because the parser refuses paths that lead nowhere.
    const std::string a = dir.write("a.png", "a").string();
    const std::string b = dir.write("b.mov", "b").string();
    // A bare path becomes a file attachment, while a prefix such as "text:" picks another kind and
    // is cut off. "--item" closes the current item, so the five attachments split into two and
    // three. Options may follow attachments.
    const auto line = parseShareIntake({"--container", "/tmp/c", a, "text:hello world", "--item",
                                        "data:" + b, "image:" + a, "fail:" + b, "--os-version",
                                        "17.4", "--open-with", "xdg-open"});
    ASSERT_TRUE(line.ok()) << line.error().localizedDescription;
    using Kind = AttachmentSpec::Kind;
    const std::vector<std::vector<AttachmentSpec>> expected = {
        {{Kind::file, a}, {Kind::text, "hello world"}},
        {{Kind::data, b}, {Kind::image, a}, {Kind::fail, b}},
    };
    EXPECT_EQ(line.value().items, expected);
    EXPECT_EQ(line.value().containerDirectory, "/tmp/c");
    // "17.4" leaves out the patch number, which then counts as 0.
    EXPECT_EQ(line.value().osVersion, (Foundation::NSOperatingSystemVersion{17, 4, 0}));
    EXPECT_EQ(line.value().openWith, "xdg-open");
}

TEST(ShareCommandLine, DefaultsAndNoContainer) {
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    const auto defaults = parseShareIntake({});
    ASSERT_TRUE(defaults.ok());
    EXPECT_EQ(defaults.value().containerDirectory,
              "/data/home/morvi/AppGroups/group.morvi.sharingExtension");
    // The version assumed when --os-version is not given.
    EXPECT_EQ(defaults.value().osVersion, (Foundation::NSOperatingSystemVersion{18, 0, 0}));
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/someone", 1);
    // With XDG_DATA_HOME unset, the path is built from .local/share below HOME.
    EXPECT_EQ(System::defaultContainerDirectory("g"),
              "/home/someone/.local/share/morvi/AppGroups/g");

    const auto none = parseShareIntake({"--no-container"});
    ASSERT_TRUE(none.ok());
    // No container at all, which is different from the default that an empty command line gets.
    EXPECT_FALSE(none.value().containerDirectory);
}

TEST(ShareCommandLine, RefusesBadInputWithOneLine) {
    // A missing file is named without its prefix, but "data:" with nothing behind it is named
    // whole. An option that ends the command line without its value is refused just as a malformed
    // value is.
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--frobnicate"}, "unknown option: --frobnicate"},
        {{"/no/such/file.png"}, "no such file: /no/such/file.png"},
        {{"image:/no/such.png"}, "no such file: /no/such.png"},
        {{"data:"}, "no such file: data:"},
        {{"--os-version", "eighteen"}, "--os-version needs MAJOR.MINOR[.PATCH]"},
        {{"--os-version"}, "--os-version needs MAJOR.MINOR[.PATCH]"},
        {{"--container"}, "--container needs a directory"},
        {{"--open-with"}, "--open-with needs a command"},
    };
    for (const Case& c : cases) {
        const auto line = parseShareIntake(c.arguments);
        // Asserted, because the error may only be read from a result that failed.
        ASSERT_FALSE(line.ok()) << c.message;
        EXPECT_EQ(line.error().localizedDescription, c.message);
    }
}

// The container lies under the data home, where a relative XDG_DATA_HOME
// counts for nothing.
TEST(DataHome, TheDefaultContainerLiesUnderTheDataHome) {
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_DATA_HOME", "data", 1);
    // The relative "data" gives the same path as an unset variable would.
    EXPECT_EQ(System::defaultContainerDirectory("g"),
              "/home/someone/.local/share/morvi/AppGroups/g");
    ::unsetenv("XDG_DATA_HOME");
}

// The host knows an extension only by its declaration: the default container
// is its first app group's, an extension without a group has none, and an
// error's domain is its name.
TEST(ShareCommandLine, TakesTheContainerAndTheNameFromTheDeclaration) {
    // The container is empty where the declaration lists no group; with two groups, the second
    // plays no part.
    struct Case {
        std::string name;
        Foundation::BundleInfo extension;
        std::optional<std::string> container;
    } cases[] = {
        {"the share extension",
         {"ShareIntake", {"group.morvi.sharingExtension"}},
         "/data/home/morvi/AppGroups/group.morvi.sharingExtension"},
        {"another extension's first group",
         {"Elsewhere", {"group.example.first", "group.example.second"}},
         "/data/home/morvi/AppGroups/group.example.first"},
        {"an extension without a group", {"Groupless", {}}, std::nullopt},
    };
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without arguments, nothing but the declaration and the data home decides the container.
        const auto line = parseShareCommandLine(c.extension, {});
        ASSERT_TRUE(line.ok());
        EXPECT_EQ(line.value().containerDirectory, c.container);
        EXPECT_EQ(line.value().extension, c.extension);
        const auto refused = parseShareCommandLine(c.extension, {"--frobnicate"});
        ASSERT_FALSE(refused.ok());
        // The same bad option gives a different domain for each extension, so errors can be told
        // apart by who was asked.
        EXPECT_EQ(refused.error().domain, c.extension.bundleName);
    }
    ::unsetenv("XDG_DATA_HOME");
}
