// MorviWidgetsExtension's command line end to end, with a photo library made
// by the photolibrary tool, as a person would use them.

#include "ProcessRunner.h"
#include "TemporaryDirectory.h"
#include "WidgetCommandLine.h"
#include "WidgetHost.h"

#include <MorviWidgetsBundle.h>
#include <UIKit/UIImage.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;
using TestSupport::ProcessOutput;
using TestSupport::runProcess;

namespace {

// Most tests here run the two built programs as separate processes and judge them by exit status,
// standard output parsed as JSON, and standard error. WidgetHostTest keeps a scratch directory, a
// library path inside it and the environment handed to both programs; the photo tool fills the
// library and sets its access status, then the extension reads it. Refused requests are held to
// one contract: status 2, nothing on standard output and a single line of error. The last test
// leaves the processes out and calls the parser and the request runner directly, to vary the
// declared extension name.
const std::string kWidgets = WIDGETS_EXTENSION_PATH;
const std::string kPhotoLibrary = PHOTOLIBRARY_PATH;

class WidgetHostTest : public ::testing::Test {
protected:
    // Has to stay ahead of library, which is built from it during construction.
    TestSupport::TemporaryDirectory scratch;
    std::string library = (scratch / "library").string();
    // LC_ALL and LC_MESSAGES are empty, which POSIX treats as unset, so LANG decides the language
    // and a test can switch it with one assignment. The zone fixes where a day begins and the
    // offset of the dates printed.
    std::map<std::string, std::string> environment{
        {"TZ", "Europe/Moscow"}, {"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}};

    ProcessOutput widgets(std::vector<std::string> arguments) {
        return runProcess(kWidgets, arguments, {}, environment);
    }
    // Hands back the whole output, so each caller has to check the status itself. The option is
    // put before the command.
    ProcessOutput photos(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--library", library});
        return runProcess(kPhotoLibrary, arguments, {}, environment);
    }
    // A plain picture with every byte at 140: the tests depend on its dimensions, not on what it
    // shows.
    std::string photo(const std::string& name, int width, int height) {
        const auto jpeg = UIKit::UIImageJPEGRepresentation(
            UIKit::UIImage::imageWithPixels(width, height,
                                            std::vector<std::uint8_t>(width * height * 4, 140)),
            0.9);
        return scratch.write(name, std::string(jpeg->view())).string();
    }
    // Every call writes the same p.jpg in the scratch directory, so an earlier picture is no
    // longer there after the next import. A failed import ends this helper but not the calling
    // test.
    void importPhoto(const std::string& date, int width = 1200, int height = 900) {
        const ProcessOutput run = photos({"import", "--date", date, photo("p.jpg", width, height)});
        ASSERT_EQ(run.status, 0) << run.err;
    }
};

} // namespace

TEST_F(WidgetHostTest, TheBundleOffersItsWidgetsInOrder) {
    const ProcessOutput run = widgets({"widgets"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json listed = json::parse(run.out);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]["kind"], "MemoriesWidget");
    EXPECT_EQ(listed[0]["displayName"], "Memories");
    // JSON arrays compare in order, so swapping the two families would fail.
    EXPECT_EQ(listed[0]["supportedFamilies"], json::parse(R"(["systemSmall","systemMedium"])"));
    EXPECT_EQ(listed[1]["type"], "activity");
    // Changes the language for the rest of this test alone; googletest builds a new fixture, with
    // a new environment, for each test.
    environment["LANG"] = "ru_RU.UTF-8";
    EXPECT_EQ(json::parse(widgets({"widgets"}).out)[0]["displayName"], "Воспоминания");
}

TEST_F(WidgetHostTest, ATimelineOfThisDaysPhotos) {
    ASSERT_EQ(photos({"authorize", "authorized"}).status, 0);
    importPhoto("2025-12-31T10:00:00+03:00", 1200, 900);
    importPhoto("2024-12-31T18:30:00+03:00", 900, 1600);
    // Differs from the day of --now by one, so it must be missing from the timeline: three
    // imports, two entries.
    importPhoto("2024-12-30T12:00:00+03:00"); // another day
    const std::string out = (scratch / "out").string();
    const ProcessOutput run =
        widgets({"timeline", "--kind", "MemoriesWidget", "--family", "systemMedium", "--library",
                 library, "--now", "2026-12-31T09:41:00+03:00", "--out", out});
    ASSERT_EQ(run.status, 0) << run.err;
    const json timeline = json::parse(run.out);
    ASSERT_EQ(timeline["entries"].size(), 2u);
    // The next midnight in Moscow, when "this day" becomes another one.
    EXPECT_EQ(timeline["reloadAfter"], "2027-01-01T00:00:00+03:00");
    // The entries start 19 minutes after --now and 12 hours after that. They are times of display,
    // not of the photos: the older photo was taken at 18:30, and neither entry has that time.
    EXPECT_EQ(timeline["entries"][0]["date"], "2026-12-31T10:00:00+03:00");
    EXPECT_EQ(timeline["entries"][1]["date"], "2026-12-31T22:00:00+03:00");
    for (const auto& entry : timeline["entries"]) {
        EXPECT_FALSE(entry["needsAccess"].get<bool>());
        const std::string id = entry["localId"];
        EXPECT_TRUE(id.ends_with("/L0/001")) << id;
        // The link carries the same identifier as localId, so tapping an entry can lead to its
        // photo.
        EXPECT_EQ(entry["url"], "morvi://memory?id=" + id);
        const std::string file = entry["image"]["file"];
        const std::string bytes = TestSupport::TemporaryDirectory::read(out + "/" + file);
        // The size reported in the JSON has to be that of the file written under --out.
        EXPECT_EQ(bytes.size(), entry["image"]["bytes"].get<std::size_t>());
        const auto image = UIKit::UIImage::imageWithData(Foundation::Data::fromString(bytes));
        ASSERT_TRUE(image) << file;
        // The shorter side is measured because one photo is wide and the other tall: 1200 by 900
        // becomes about 1067 by 800, and 900 by 1600 about 800 by 1422. Together the two checks
        // demand exactly 800, enough to cover the square and no larger.
        EXPECT_GE(std::min(image->size().width, image->size().height), 800) << "covers 800 by 800";
        EXPECT_EQ(std::min(image->size().width, image->size().height), 800);
    }

    // The snapshot shows the timeline's first photo.
    const json snapshot = json::parse(widgets({"snapshot", "--kind", "MemoriesWidget", "--library",
                                               library, "--now", "2026-12-31T09:41:00+03:00"})
                                          .out);
    EXPECT_EQ(snapshot["entries"][0]["localId"], timeline["entries"][0]["localId"]);
    // Without --out no file is written, so the image is described but its file is null.
    EXPECT_EQ(snapshot["entries"][0]["image"]["file"], nullptr);
    EXPECT_EQ(snapshot["reloadAfter"], nullptr);
}

TEST_F(WidgetHostTest, WithoutAccessTheWidgetAsksForIt) {
    // A photo of this very day is in the library, so the request for access below cannot be
    // mistaken for the answer to an empty library.
    importPhoto("2025-12-31T10:00:00+03:00");
    ASSERT_EQ(photos({"authorize", "denied"}).status, 0);
    const json timeline = json::parse(widgets({"timeline", "--kind", "MemoriesWidget", "--library",
                                               library, "--now", "2026-12-31T09:41:00+03:00"})
                                          .out);
    ASSERT_EQ(timeline["entries"].size(), 1u);
    EXPECT_TRUE(timeline["entries"][0]["needsAccess"].get<bool>());
    EXPECT_EQ(timeline["entries"][0]["image"], nullptr);
    // Without a photo to open, the link has no id.
    EXPECT_EQ(timeline["entries"][0]["url"], "morvi://memory");
    EXPECT_NE(timeline["entries"][0]["view"].get<std::string>().find("lock.fill"),
              std::string::npos);
}

TEST_F(WidgetHostTest, BadRequestsGetOneLineAndStatusTwo) {
    ASSERT_EQ(photos({"authorize", "authorized"}).status, 0);
    std::filesystem::create_directory(scratch / "broken");
    // The file exists under the name of an index but lacks the header of an SQLite database, which
    // sets this case apart from the library that is not there at all.
    scratch.write("broken/index.sqlite", "this is no database, only words that fill a page or two");
    struct Case {
        std::vector<std::string> arguments;
        // Compared as a prefix. Where it ends in a newline it fixes the entire message, because
        // the loop also demands exactly one newline.
        std::string errStart;
    } cases[] = {
        {{"timeline", "--kind", "NoSuchWidget", "--library", library},
         "MorviWidgetsExtension: no widget of kind"},
        {{"timeline", "--kind", "MemoriesWidget", "--family", "systemLarge", "--library", library},
         "MorviWidgetsExtension: MemoriesWidget does not come in systemLarge"},
        {{"timeline", "--kind", "MemoriesWidget", "--family", "huge"},
         "MorviWidgetsExtension: unknown family"},
        {{"timeline", "--kind", "MemoriesWidget", "--now", "yesterday"},
         "MorviWidgetsExtension: --now needs"},
        {{"timeline", "--kind", "MemoriesWidget", "--bogus"},
         "MorviWidgetsExtension: unknown option"},
        {{"timeline", "--kind", "MemoriesWidget", "--library", (scratch / "nowhere").string()},
         "MorviWidgetsExtension: no photo library at"},
        {{"timeline", "--kind", "MemoriesWidget", "--library", (scratch / "broken").string()},
         "MorviWidgetsExtension: cannot read the photo library"},
        {{"frobnicate"}, "MorviWidgetsExtension: unknown command"},
        {{}, "MorviWidgetsExtension: a command is needed"},
        {{"timeline", "--kind"}, "MorviWidgetsExtension: --kind needs a value\n"},
        {{"timeline", "--kind", ""}, "MorviWidgetsExtension: --kind needs a value\n"},
        {{"snapshot", "--kind", "MemoriesWidget", "--out", ""},
         "MorviWidgetsExtension: --out needs a value\n"},
        {{"timeline", "--library", library}, "MorviWidgetsExtension: timeline needs --kind\n"},
        {{"widgets", "--render", library},
         "MorviWidgetsExtension: unknown option for widgets: --render\n"},
        {{"activity", "--kind", "MemoriesWidget"},
         "MorviWidgetsExtension: unknown option for activity: --kind\n"},
        {{"activity", "--attributes", "a.json"},
         "MorviWidgetsExtension: activity needs --attributes FILE and --state FILE, or --encode\n"},
        {{"activity", "--attributes", "-", "--state", "-"},
         "MorviWidgetsExtension: only one of --attributes and --state can read standard input\n"},
        {{"activity", "--encode", "--seconds", "4x", "--start", "2026-12-31T09:00:00+03:00"},
         "MorviWidgetsExtension: --seconds needs a whole number\n"},
        {{"activity", "--encode", "--seconds", "4"},
         "MorviWidgetsExtension: activity --encode needs --start\n"},
        {{"activity", "--encode", "--start", "2026-12-31T09:00:00+03:00", "--render", library},
         "MorviWidgetsExtension: activity --encode draws nothing to --render\n"},
    };
    for (const Case& c : cases) {
        const ProcessOutput run = widgets(c.arguments);
        EXPECT_EQ(run.status, 2) << c.errStart;
        // Standard output stays empty on a refusal, so a program that reads it gets no
        // half-finished JSON.
        EXPECT_EQ(run.out, "") << c.errStart;
        EXPECT_TRUE(run.err.starts_with(c.errStart)) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST_F(WidgetHostTest, AnActivityTheMainAppPublishesIsDrawnInEveryPresentation) {
    const ProcessOutput encoded =
        widgets({"activity", "--encode", "--style", "Watercolor", "--seconds", "42", "--start",
                 "2026-12-31T09:00:00+03:00", "--task-id", "t-1"});
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    const json published = json::parse(encoded.out);
    EXPECT_EQ(published["attributes"], json::parse(R"({"taskId":"t-1"})"));
    EXPECT_EQ(published["state"]["styleName"], "Watercolor");
    // 09:00 in Moscow is 06:00 UTC, which is 9495 days and 6 hours after the start of 2001: 9495 *
    // 86400 + 21600 = 820389600.
    EXPECT_EQ(published["state"]["startTime"].get<double>(), 820389600.0) << "seconds since 2001";
    EXPECT_EQ(published["state"]["isCompleted"], false);

    const std::string attributes =
        scratch.write("attributes.json", published["attributes"].dump()).string();
    // The encoder's state goes straight into standard input. The attributes need a file, since the
    // host refuses to read both from there.
    const ProcessOutput run =
        runProcess(kWidgets, {"activity", "--attributes", attributes, "--state", "-"},
                   published["state"].dump(), environment);
    ASSERT_EQ(run.status, 0) << run.err;
    const json presentations = json::parse(run.out);
    for (const char* region : {"lockScreen", "expandedLeading", "expandedTrailing",
                               "expandedBottom", "compactLeading", "compactTrailing", "minimal"})
        EXPECT_TRUE(presentations[region].is_string()) << region;
    // The lock screen marks the estimate with a tilde; the compact view below shows the same
    // number without it.
    EXPECT_NE(presentations["lockScreen"].get<std::string>().find("Text(\"~42s\")"),
              std::string::npos);
    EXPECT_NE(presentations["compactTrailing"].get<std::string>().find("Text(\"42s\")"),
              std::string::npos);
    EXPECT_EQ(presentations["compactLeading"], presentations["minimal"]);
}

TEST_F(WidgetHostTest, ARecordThatDoesNotDecodeIsRefused) {
    const std::string attributes = scratch.write("a.json", R"({"taskId":"t"})").string();
    // Valid JSON with every key in place, but with a word where a number belongs, so the refusal
    // comes from decoding the record and has to name that key.
    const std::string state =
        scratch
            .write(
                "s.json",
                R"({"styleName":"x","estimatedSecondsRemaining":"soon","startTime":0,"isCompleted":false})")
            .string();
    const ProcessOutput run = widgets({"activity", "--attributes", attributes, "--state", state});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("estimatedSecondsRemaining"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// The main app's coder refuses text that JSON cannot carry; so does the host
// that plays it, with the coder's error for the entry, attributes first.
TEST_F(WidgetHostTest, FlagsThatAreNotUTF8AreTheCodersErrorNotACrash) {
    struct Case {
        const char* name;
        // The strings break UTF-8 in different ways: 0xff occurs in no character, 0xc3 announces a
        // second byte that does not come, ed a0 80 would be U+D800, and c0 af spells the slash in
        // two bytes instead of one. None contains a zero byte, which would end a process argument
        // early.
        std::string style;
        std::string taskId;
        std::string key; // the entry named in the error
    } cases[] = {
        {"a lone byte in the style", "Water\xff", "t-1", "styleName"},
        {"a style cut inside a character", "caf\xc3", "t-1", "styleName"},
        {"a surrogate half in the style", "\xed\xa0\x80", "t-1", "styleName"},
        {"an overlong form in the task", "Watercolor", "\xc0\xaf", "taskId"},
        {"both, the task's is first", "\xff", "\xfe", "taskId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessOutput run =
            widgets({"activity", "--encode", "--style", c.style, "--seconds", "42", "--start",
                     "2026-12-31T09:00:00+03:00", "--task-id", c.taskId});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // The whole text is compared, so when both values are bad the error for taskId must stand
        // alone, with nothing about styleName after it.
        EXPECT_EQ(run.err, "MorviWidgetsExtension: invalidValue: \"" + c.key +
                               "\" the string is not valid UTF-8\n");
    }
}

// The widget's clock keeps nanoseconds since 2001 in 64 bits: 2^63 ns is
// 292 years, 101 days, 23:47:16.85 either way, so the whole seconds it holds
// run from 1708-09-22T00:12:44Z to 2293-04-11T23:47:16Z.
TEST_F(WidgetHostTest, ANowTheClockCannotHoldIsRefused) {
    // The accepted dates are printed back and compared with the input, which ends in Z; in Moscow
    // time the same instant would be written with +03:00.
    environment["TZ"] = "UTC";
    // The first and fourth dates miss the range by a fraction of a second: it begins at
    // 00:12:43.15 and ends at 23:47:16.85, so :43 is too early and :17 too late. The others are
    // refused as well, however far away they are, and do not wrap round to a date inside the
    // range.
    for (const std::string now :
         {"1708-09-22T00:12:43Z", "1700-01-01T00:00:00Z", "0001-01-01T00:00:00+03:00",
          "2293-04-11T23:47:17Z", "2300-01-01T00:00:00Z", "9999-12-31T23:59:59Z"}) {
        SCOPED_TRACE(now);
        const ProcessOutput run =
            widgets({"placeholder", "--kind", "MemoriesWidget", "--now", now});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "MorviWidgetsExtension: --now needs a date from 1708-09-22T00:12:44Z to "
                           "2293-04-11T23:47:16Z\n");
    }
    // Both ends of the range named in the message are themselves accepted.
    for (const std::string now : {"1708-09-22T00:12:44Z", "2293-04-11T23:47:16Z"}) {
        SCOPED_TRACE(now);
        const ProcessOutput run =
            widgets({"placeholder", "--kind", "MemoriesWidget", "--now", now});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(json::parse(run.out)["entries"][0]["date"], now)
            << "the clock says what it was told";
    }
}

// The photo app and the widgets find the default library by one rule: an
// XDG_DATA_HOME that is not an absolute path is ignored, as the XDG
// base-directory rule says, and ~/.local/share is used.
TEST_F(WidgetHostTest, BothToolsFindTheDefaultLibraryInTheSamePlace) {
    const std::string home = (scratch / "home").string();
    // A bare name, so a tool that took it literally would create it in the working directory,
    // where the end of the loop looks for it.
    const std::string relative = "morvi-relative-data-home";
    struct Case {
        const char* name;
        std::string xdgDataHome;
        std::string expectedLibrary;
    } cases[] = {
        {"absolute", (scratch / "data").string(), (scratch / "data/morvi/PhotoLibrary").string()},
        {"relative", relative, home + "/.local/share/morvi/PhotoLibrary"},
        {"dot-relative", "./" + relative, home + "/.local/share/morvi/PhotoLibrary"},
        {"empty", "", home + "/.local/share/morvi/PhotoLibrary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three of the four cases expect the same path under home. A library left from the case
        // before would satisfy the check for index.sqlite and add a second entry to the timeline.
        std::filesystem::remove_all(home);
        std::filesystem::remove_all(scratch / "data");
        auto env = environment;
        env["HOME"] = home;
        env["XDG_DATA_HOME"] = c.xdgDataHome;
        // Calls runProcess directly, because the photos helper would add --library and bypass the
        // search for the default place.
        const ProcessOutput imported = runProcess(
            kPhotoLibrary,
            {"import", "--date", "2025-12-31T10:00:00+03:00", photo("p.jpg", 1200, 900)}, {}, env);
        ASSERT_EQ(imported.status, 0) << imported.err;
        ASSERT_EQ(runProcess(kPhotoLibrary, {"authorize", "authorized"}, {}, env).status, 0);
        EXPECT_TRUE(std::filesystem::exists(c.expectedLibrary + "/index.sqlite"));
        const ProcessOutput run = runProcess(
            kWidgets,
            {"timeline", "--kind", "MemoriesWidget", "--now", "2026-12-31T09:41:00+03:00"}, {},
            env);
        ASSERT_EQ(run.status, 0) << run.err;
        const json entries = json::parse(run.out)["entries"];
        ASSERT_EQ(entries.size(), 1u);
        // The tool prints the new photo's identifier as its first line. Finding it in the timeline
        // shows that the extension opened the very library the import wrote to.
        EXPECT_EQ(entries[0]["localId"], imported.out.substr(0, imported.out.find('\n')));
        EXPECT_FALSE(std::filesystem::exists(relative))
            << "nothing is made relative to the working directory";
    }
}

// The widget system knows the extension only by its declaration: the name
// that begins a request's error line and names a usage error's domain is the
// declared one.
TEST(WidgetHostDeclaration, ErrorsBeginWithTheDeclaredName) {
    // The second name differs from the program's real one, so a name fixed in the code would fail
    // that case.
    const Foundation::BundleInfo cases[] = {{"MorviWidgetsExtension", {}},
                                            {"Elsewhere", {"group.example.first"}}};
    const auto bundle = WidgetKit::WidgetBundle::of<MorviWidgetsBundle>();
    for (const Foundation::BundleInfo& extension : cases) {
        SCOPED_TRACE(extension.bundleName);
        const auto refused = System::parseWidgetCommandLine(extension, {"frobnicate"});
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().domain, extension.bundleName);

        // An unknown kind passes the parser, which is not given the bundle; the refusal comes when
        // the request is run against it. The two steps thus cover both places where the name
        // appears.
        const auto line =
            System::parseWidgetCommandLine(extension, {"placeholder", "--kind", "NoSuchWidget"});
        ASSERT_TRUE(line.ok()) << line.error().localizedDescription;
        const auto output = System::runWidgetRequest(line.value(), bundle);
        EXPECT_EQ(output.status, 2);
        EXPECT_EQ(output.err, extension.bundleName + ": no widget of kind NoSuchWidget\n");
    }
}
