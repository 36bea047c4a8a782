// The ShareIntake host's pictures of the screen (--snapshot, --at) and its
// desktop window (--window), run as a person runs them. Pictures are checked
// at known points of the sheet's layout, against the system colours the views
// were given; the window is driven by real X mouse events on a display of its
// own.

#include "ProcessRunner.h"
#include "ShareCommandLine.h"
#include "TemporaryDirectory.h"

#include <Foundation/Data.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIImage.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <poll.h>
#include <unistd.h>

namespace {

using UIKit::RGBA;
using UIKit::UIColor;
using UIKit::UIUserInterfaceStyle;

const std::string kSamples = SAMPLES_DIR;

// ---- processes ----

using HostRun = TestSupport::ProcessOutput;
using Environment = std::map<std::string, std::string>;

// A host that runs longer than this is stuck; the test stops it.
constexpr std::chrono::seconds kRunTimeout{60};

// ---- pictures ----

struct Picture {
    int width = 0;
    int height = 0;
    double scale = 1; // pixels per screen point
    std::vector<std::uint8_t> rgba;

    // The pixel that covers the screen point (x, y).
    RGBA at(double x, double y) const {
        const int column = std::clamp(static_cast<int>(std::floor(x * scale)), 0, width - 1);
        const int row = std::clamp(static_cast<int>(std::floor(y * scale)), 0, height - 1);
        const std::uint8_t* pixel =
            rgba.data() + (static_cast<std::size_t>(row) * width + column) * 4;
        return {pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0, pixel[3] / 255.0};
    }
};

std::optional<Picture> readPicture(const std::string& path, double screenWidth) {
    const std::string bytes = TestSupport::TemporaryDirectory::read(path);
    const auto image = UIKit::UIImage::imageWithData(Foundation::Data(bytes.data(), bytes.size()));
    if (!image)
        return std::nullopt;
    auto pixels = image->decodedRGBAPixels();
    if (!pixels)
        return std::nullopt;
    return Picture{pixels->width, pixels->height, pixels->width / screenWidth,
                   std::move(pixels->rgba)};
}

// top at its alpha over an opaque bottom.
RGBA over(const RGBA& top, const RGBA& bottom) {
    auto channel = [&](double t, double b) { return t * top.alpha + b * (1 - top.alpha); };
    return {channel(top.red, bottom.red), channel(top.green, bottom.green),
            channel(top.blue, bottom.blue), 1};
}

RGBA withAlpha(RGBA colour, double alpha) {
    colour.alpha *= alpha;
    return colour;
}

// The largest difference of one colour channel, in 0...255.
double distance(const RGBA& a, const RGBA& b) {
    return 255 * std::max({std::abs(a.red - b.red), std::abs(a.green - b.green),
                           std::abs(a.blue - b.blue)});
}

// Within the rounding of 8-bit pixels.
constexpr double kTolerance = 1.5;

std::string describe(const RGBA& colour) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", colour.red * 255, colour.green * 255,
                  colour.blue * 255);
    return text;
}

#define EXPECT_COLOUR(actual, expected)                                                            \
    EXPECT_LE(distance(actual, expected), kTolerance)                                              \
        << describe(actual) << " is not " << describe(expected)

// ---- the sheet's places, in screen points on the default 393x852 screen ----

constexpr double kScreenWidth = 393;
// Above the card, in the dimmed part.
constexpr UIKit::CGPoint kAboveCard{196, 100};
// The card's horizontal centre, in the gap between the first two rows.
constexpr UIKit::CGPoint kCardCentre{196.5, 597};
// Just inside the card's top-left and bottom-left corners.
constexpr UIKit::CGPoint kInsideTopLeftCorner{1, 367};
constexpr UIKit::CGPoint kInsideBottomLeftCorner{1, 851};
// The first row: a point on its plain background, right of its title, and
// the box its chevron stands in.
constexpr UIKit::CGPoint kRowBackground{310, 545};
constexpr UIKit::CGPoint kRowCentre{196.5, 562};
constexpr UIKit::CGRect kChevronBox{{345, 553.5}, {10, 17}};

struct Appearance {
    const char* name;
    UIUserInterfaceStyle style;
};
const Appearance kAppearances[] = {
    {"light", UIUserInterfaceStyle::light},
    {"dark", UIUserInterfaceStyle::dark},
};

RGBA resolved(const UIColor& colour, UIUserInterfaceStyle style) {
    return colour.resolved(style);
}

RGBA screenColour(UIUserInterfaceStyle style) {
    return resolved(UIColor::systemBackgroundColor(), style);
}
RGBA dimmedColour(UIUserInterfaceStyle style) {
    return over(resolved(UIColor::blackColor().colorWithAlphaComponent(0.35), style),
                screenColour(style));
}
RGBA cardColour(UIUserInterfaceStyle style) {
    return resolved(UIColor::secondarySystemBackgroundColor(), style);
}
RGBA rowColour(UIUserInterfaceStyle style) {
    return resolved(UIColor::tertiarySystemBackgroundColor(), style);
}

} // namespace

class ShareScreenTest : public ::testing::Test {
protected:
    TestSupport::TemporaryDirectory scratch;
    std::string container = (scratch / "container").string();
    std::string picturePath = (scratch / "screen.png").string();

    HostRun share(std::vector<std::string> arguments, const Environment& environment = {}) {
        arguments.insert(arguments.begin(), {"--container", container});
        return TestSupport::runProcess(SHARE_INTAKE_PATH, arguments, {}, environment,
                                       {std::nullopt, kRunTimeout});
    }

    // The screen of a one-image share, in an appearance, after the inputs.
    Picture snapshot(const Appearance& appearance, std::vector<std::string> more = {}) {
        std::vector<std::string> arguments{kSamples + "/beach.png", "--appearance", appearance.name,
                                           "--snapshot", picturePath};
        arguments.insert(arguments.end(), more.begin(), more.end());
        const HostRun run = share(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("ShareIntake:"), std::string::npos) << run.err;
        auto picture = readPicture(picturePath, kScreenWidth);
        EXPECT_TRUE(picture) << "no picture was written";
        return picture.value_or(Picture{});
    }
};

TEST_F(ShareScreenTest, TheSettledSheetInBothAppearances) {
    for (const Appearance& appearance : kAppearances) {
        SCOPED_TRACE(appearance.name);
        const UIUserInterfaceStyle style = appearance.style;
        const Picture picture = snapshot(appearance);
        ASSERT_GT(picture.width, 0);
        EXPECT_DOUBLE_EQ(picture.scale, 3) << "pictures are at three pixels a point";

        EXPECT_COLOUR(picture.at(kAboveCard.x, kAboveCard.y), dimmedColour(style));
        EXPECT_COLOUR(picture.at(kCardCentre.x, kCardCentre.y), cardColour(style));
        // Only the top corners are rounded.
        EXPECT_COLOUR(picture.at(kInsideTopLeftCorner.x, kInsideTopLeftCorner.y),
                      dimmedColour(style));
        EXPECT_COLOUR(picture.at(kInsideBottomLeftCorner.x, kInsideBottomLeftCorner.y),
                      cardColour(style));
        EXPECT_COLOUR(picture.at(kRowBackground.x, kRowBackground.y), rowColour(style));

        // The chevron's most covered pixel shows the tint over the row.
        const RGBA tint = resolved(UIColor::tertiaryLabelColor(), style);
        const RGBA row = rowColour(style);
        RGBA strongest = row;
        for (double y = kChevronBox.minY(); y < kChevronBox.maxY(); y += 1 / picture.scale)
            for (double x = kChevronBox.minX(); x < kChevronBox.maxX(); x += 1 / picture.scale)
                if (const RGBA pixel = picture.at(x, y);
                    distance(pixel, row) > distance(strongest, row))
                    strongest = pixel;
        EXPECT_COLOUR(strongest, over(tint, row));
    }
}

TEST_F(ShareScreenTest, APressedRowFadesToPointSix) {
    // The finger goes down half a second after the sheet was presented; the
    // fade then takes 0.12 seconds.
    struct Case {
        const char* name;
        std::vector<std::string> at;
        bool midway;
    } cases[] = {
        {"within the fade", {"--at", "0.56"}, true},
        {"just after the fade", {"--at", "0.63"}, false},
        {"after the last input", {}, false},
    };
    for (const Appearance& appearance : kAppearances) {
        const RGBA row = rowColour(appearance.style);
        const RGBA card = cardColour(appearance.style);
        const RGBA faded = over(withAlpha(row, 0.6), card);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(appearance.name) + ", " + c.name);
            std::vector<std::string> more{"--touch-down", std::to_string(kRowCentre.x) + "," +
                                                              std::to_string(kRowCentre.y)};
            more.insert(more.end(), c.at.begin(), c.at.end());
            const Picture picture = snapshot(appearance, more);
            ASSERT_GT(picture.width, 0);
            const RGBA shown = picture.at(kRowBackground.x, kRowBackground.y);
            if (c.midway) {
                EXPECT_GT(distance(shown, faded), kTolerance) << describe(shown);
                EXPECT_GT(distance(shown, row), kTolerance) << describe(shown);
                EXPECT_LT(distance(shown, faded) + distance(shown, row),
                          distance(row, faded) + kTolerance)
                    << describe(shown) << " is not between the row and its faded self";
            } else {
                EXPECT_COLOUR(shown, faded);
            }
        }
    }
}

TEST_F(ShareScreenTest, TheCardSlidesUpFromBelow) {
    // The card's top edge in a picture: the first card-coloured pixel down a
    // column left of the grabber.
    auto cardTop = [](const Picture& picture, UIUserInterfaceStyle style) {
        for (int row = 0; row < picture.height; ++row)
            if (distance(picture.at(100, (row + 0.5) / picture.scale), cardColour(style)) <=
                kTolerance)
                return row / picture.scale;
        return static_cast<double>(picture.height) / picture.scale;
    };
    // Where layout put the card: its frame in the view dump.
    const HostRun dump = share({kSamples + "/beach.png", "--dump-views"});
    const auto line = dump.out.find("background=secondarySystemBackgroundColor");
    ASSERT_NE(line, std::string::npos) << dump.out;
    const auto open = dump.out.rfind('(', line);
    double x = 0, laidOutTop = 0;
    ASSERT_EQ(std::sscanf(dump.out.c_str() + open, "(%lf, %lf", &x, &laidOutTop), 2);

    for (const Appearance& appearance : kAppearances) {
        SCOPED_TRACE(appearance.name);
        const double midway = cardTop(snapshot(appearance, {"--at", "0.1"}), appearance.style);
        const double settled = cardTop(snapshot(appearance, {"--at", "1"}), appearance.style);
        EXPECT_NEAR(settled, laidOutTop, 0.5);
        EXPECT_GT(midway, settled + 10)
            << "a tenth of a second in, the card is still on its way up";
    }
}

TEST_F(ShareScreenTest, APictureThatCannotBeWrittenIsAnError) {
    const HostRun run = share(
        {kSamples + "/beach.png", "--snapshot", (scratch / "no/such/dir/screen.png").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ShareIntake: cannot write"), std::string::npos) << run.err;
}

TEST(ShareScreenCommandLineTest, PicturesAndTheWindow) {
    const std::string photo = kSamples + "/beach.png";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::optional<std::string> snapshotPath;
        std::optional<double> snapshotAt;
        bool window;
    } cases[] = {
        {"a picture", {photo, "--snapshot", "out.png"}, "out.png", std::nullopt, false},
        {"a picture mid-slide",
         {photo, "--at", "0.25", "--snapshot", "out.png"},
         "out.png",
         0.25,
         false},
        {"a window", {photo, "--window"}, std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line =
            System::parseShareCommandLine(Foundation::BundleInfo::main(), c.arguments);
        ASSERT_TRUE(line.ok()) << line.error().localizedDescription;
        EXPECT_EQ(line.value().snapshotPath, c.snapshotPath);
        EXPECT_EQ(line.value().snapshotAt, c.snapshotAt);
        EXPECT_EQ(line.value().window, c.window);
    }
}

TEST(ShareScreenCommandLineTest, BadPictureAndWindowOptions) {
    const std::string photo = kSamples + "/beach.png";
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{photo, "--snapshot"}, "--snapshot needs a file"},
        {{photo, "--snapshot", "a.png", "--at", "-1"}, "--at needs SECONDS, 0 or more"},
        {{photo, "--snapshot", "a.png", "--at", "soon"}, "--at needs SECONDS, 0 or more"},
        {{photo, "--at", "1"}, "--at needs --snapshot"},
        {{photo, "--window", "--tap", "1,2"},
         "--window takes no scripted inputs, --dump-views or --snapshot"},
        {{photo, "--window", "--snapshot", "a.png"},
         "--window takes no scripted inputs, --dump-views or --snapshot"},
    };
    for (const Case& c : cases) {
        const auto line =
            System::parseShareCommandLine(Foundation::BundleInfo::main(), c.arguments);
        ASSERT_FALSE(line.ok()) << c.error;
        EXPECT_EQ(line.error().localizedDescription, c.error);
    }
}

// ---- the window, on an X display of the test's own ----

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/usr/bin:/bin";
    std::size_t begin = 0;
    while (begin <= directories.size()) {
        const std::size_t end = std::min(directories.find(':', begin), directories.size());
        const std::filesystem::path candidate =
            std::filesystem::path(directories.substr(begin, end - begin)) / program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return true;
        begin = end + 1;
    }
    return false;
}

// An Xvfb server on a display number it picks itself (-displayfd), stopped
// at the end of the test.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int ends[2];
        if (!onPath("Xvfb") || ::pipe(ends) != 0)
            return;
        TestSupport::ChildProcess::Options options;
        options.descriptor3 = ends[1];
        m_server = TestSupport::ChildProcess::start(
            "Xvfb", {"-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1024x1024x24"},
            options);
        ::close(ends[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        pollfd ready{ends[0], POLLIN, 0};
        while (m_server->started() && ::poll(&ready, 1, 10'000) > 0) {
            char c = 0;
            if (::read(ends[0], &c, 1) != 1 || c == '\n')
                break;
            number.push_back(c);
        }
        ::close(ends[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& display() const { return m_display; }

private:
    std::optional<TestSupport::ChildProcess> m_server;
    std::string m_display;
};

} // namespace

class ShareWindowTest : public ShareScreenTest {
protected:
    void SetUp() override {
        if (!onPath("xdotool"))
            GTEST_SKIP() << "xdotool is not installed";
        if (m_display.display().empty())
            GTEST_SKIP() << "no X display could be made (Xvfb)";
    }

    // The display. Under AddressSanitizer the windowed host runs without its
    // leak check: LeakSanitizer's tracer now and then crashes (signal 11)
    // while it stops the threads that SDL, X and libdbus leave at exit, a
    // fault of its own that failed about one windowed run in seven. Every
    // run without a window still checks the host for leaks.
    Environment environment() const {
        const char* inherited = std::getenv("ASAN_OPTIONS");
        std::string asanOptions = inherited && *inherited ? std::string(inherited) + ":" : "";
        return {{"DISPLAY", m_display.display()}, {"ASAN_OPTIONS", asanOptions + "detect_leaks=0"}};
    }

    HostRun xdotool(const std::vector<std::string>& arguments) {
        return TestSupport::runProcess("xdotool", arguments, {}, environment(),
                                       {std::nullopt, kRunTimeout});
    }

    // Shares one photo in a window and clicks at (x, y) until the host ends;
    // clicks made while the card is still sliding in do not reach it.
    HostRun clickInWindow(double x, double y) {
        TestSupport::ChildProcess::Options options;
        options.environment = environment();
        auto host = TestSupport::ChildProcess::start(
            SHARE_INTAKE_PATH, {"--container", container, kSamples + "/beach.png", "--window"},
            options);
        HostRun run;
        if (!host.started())
            return run;
        auto search = TestSupport::ChildProcess::start(
            "xdotool", {"search", "--sync", "--name", "^ShareIntake$"}, options);
        if (!search.waitFor(std::chrono::seconds(20)))
            search.stop();
        std::string window = search.out();
        window = window.substr(0, window.find('\n'));
        std::optional<int> status;
        // Forty half-seconds: a sanitizer build on a busy machine can take a
        // while to draw its first frame and take the click. Once the host has
        // answered a click (a URL opened) no more come: every tap on a row asks
        // for another hand-off, and a slow host may still be ending.
        for (int attempt = 0; attempt < 40 && !window.empty() && !status && host.out().empty();
             ++attempt) {
            xdotool({"mousemove", "--window", window, std::to_string(std::lround(x)),
                     std::to_string(std::lround(y)), "click", "1"});
            status = host.waitFor(std::chrono::milliseconds(500));
        }
        if (!status)
            status = host.waitFor(std::chrono::seconds(20));
        if (!status)
            host.stop();
        run.status = status.value_or(-1);
        run.out = host.out();
        run.err = host.err();
        return run;
    }

private:
    VirtualDisplay m_display;
};

TEST_F(ShareWindowTest, ClicksInTheWindowAreTouches) {
    struct Case {
        const char* name;
        UIKit::CGPoint point;
        std::string out;
    } cases[] = {
        {"a click on the Filters row hands the photo off",
         {196.5, 772},
         "open morvi://share?action=filter&count=1\n"},
        {"a click above the card ends the share", kAboveCard, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun run = clickInWindow(c.point.x, c.point.y);
        EXPECT_EQ(run.status, 0) << run.err;
        // A host slowed down by a sanitizer may take a second click on the row
        // before it has answered the first, and every click there asks for
        // the same hand-off: each line must be it.
        if (c.out.empty() || run.out.empty()) {
            EXPECT_EQ(run.out, c.out);
            continue;
        }
        for (std::size_t at = 0; at < run.out.size();) {
            const std::size_t end = std::min(run.out.find('\n', at), run.out.size() - 1) + 1;
            EXPECT_EQ(run.out.substr(at, end - at), c.out) << run.out;
            at = end;
        }
    }
}
