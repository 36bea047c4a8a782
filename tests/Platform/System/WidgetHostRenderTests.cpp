// MorviWidgetsExtension's pictures (--render), read back pixel by pixel at
// the points where the widget and the Live Activity draw what they show.

#include "ProcessRunner.h"
#include "TemporaryDirectory.h"

#include <Foundation/Data.h>
#include <Foundation/URL.h>
#include <UIKit/SymbolSize.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIImage.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;
using TestSupport::ProcessOutput;
using TestSupport::runProcess;
using UIKit::RGBA;

namespace {

// Tests prepare a photo library or an activity state in a scratch directory, run the extension as
// a separate process and sample the PNG files it writes. WidgetHostRenderTest holds the directory,
// the library path and the environment, and starts both programs; readPicture turns a file into a
// Picture, which is addressed in points. Where the colour of an exact spot is known, expectNear
// compares one point; where a symbol or text has to appear somewhere, Picture::any searches a box.
// Widget tests call photos before snapshot, because the snapshot shows what that call left in the
// library; activity tests need no library.
const std::string kWidgets = WIDGETS_EXTENSION_PATH;
const std::string kPhotoLibrary = PHOTOLIBRARY_PATH;
// Pixels per point. It has to agree with the scale the extension renders at: a widget 170 points
// wide arrives as 510 pixels, and the exact size checks fail with any other factor.
constexpr double kScale = 3;

// A decoded picture, read in points.
struct Picture {
    // Four bytes a pixel, red, green, blue and alpha, row after row without padding; at() relies
    // on this layout.
    UIKit::UIImage::RGBAPixels pixels;

    double width() const { return pixels.width / kScale; }
    double height() const { return pixels.height / kScale; }
    RGBA at(double x, double y) const {
        // Rounding down, not toward zero, keeps a point just outside the picture outside: x = -0.1
        // gives -0.3 and so pixel -1, where a bare cast would give 0 and read the edge pixel
        // unnoticed.
        const int px = static_cast<int>(std::floor(x * kScale));
        const int py = static_cast<int>(std::floor(y * kScale));
        // EXPECT_TRUE records the failure but does not stop, so the same bounds are tested again
        // below to keep the index inside the buffer.
        EXPECT_TRUE(px >= 0 && py >= 0 && px < pixels.width && py < pixels.height) << x << "," << y;
        if (px < 0 || py < 0 || px >= pixels.width || py >= pixels.height)
            return {};
        // The row is widened to size_t before it is multiplied, so the index is not computed in
        // int. Point (14, 14) of a picture 510 pixels wide is pixel (42, 42), at byte (42 * 510 +
        // 42) * 4 = 85848.
        const std::uint8_t* p =
            &pixels.rgba[(static_cast<std::size_t>(py) * pixels.width + px) * 4];
        return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
    }
    // Whether any pixel of the box (in points) satisfies the test.
    bool any(double x0, double y0, double x1, double y1,
             const std::function<bool(const RGBA&)>& test) const {
        // A step of a third of a point visits the box pixel by pixel. The far edges are excluded,
        // and a box that reaches beyond the picture fails the test through at().
        for (double y = y0; y < y1; y += 1 / kScale)
            for (double x = x0; x < x1; x += 1 / kScale)
                if (test(at(x, y)))
                    return true;
        return false;
    }
};

// Gives nothing when the file cannot be read, is not an image or yields no pixels. Callers assert
// on the result before they use it, so a picture the extension did not write ends the test with a
// message.
std::optional<Picture> readPicture(const std::filesystem::path& path) {
    auto data =
        Foundation::Data::dataWithContentsOfURL(Foundation::URL::fileURLWithPath(path.string()));
    if (!data.ok())
        return std::nullopt;
    const auto image = UIKit::UIImage::imageWithData(data.value());
    if (!image)
        return std::nullopt;
    auto pixels = image->decodedRGBAPixels();
    if (!pixels)
        return std::nullopt;
    return Picture{std::move(*pixels)};
}

// Alpha is compared like the colours, so a transparent pixel does not pass for an opaque one of
// the same colour. A difference equal to the tolerance still counts as near.
bool near(const RGBA& a, const RGBA& b, double tolerance) {
    return std::fabs(a.red - b.red) <= tolerance && std::fabs(a.green - b.green) <= tolerance &&
           std::fabs(a.blue - b.blue) <= tolerance && std::fabs(a.alpha - b.alpha) <= tolerance;
}

// Prints the four channels it found, since a failed near() alone would say no more than false.
void expectNear(const RGBA& actual, const RGBA& expected, double tolerance,
                const std::string& where) {
    EXPECT_TRUE(near(actual, expected, tolerance))
        << where << ": " << actual.red << " " << actual.green << " " << actual.blue << " "
        << actual.alpha;
}

// Any appearance other than "dark" resolves as light.
RGBA resolved(const UIKit::UIColor& color, const std::string& appearance) {
    return color.resolved(appearance == "dark" ? UIKit::UIUserInterfaceStyle::dark
                                               : UIKit::UIUserInterfaceStyle::light);
}

// A colour drawn at full opacity over an opaque ground.
RGBA over(const RGBA& color, const RGBA& ground) {
    // Weights the colour by its own alpha and the ground by the rest: white at 0.85 over 0.09
    // gives 0.85 + 0.09 * 0.15 = 0.8635.
    const auto mix = [&](double c, double g) { return c * color.alpha + g * (1 - color.alpha); };
    return {mix(color.red, ground.red), mix(color.green, ground.green),
            mix(color.blue, ground.blue), 1};
}

class WidgetHostRenderTest : public ::testing::Test {
protected:
    // Declared before library, whose initializer uses it; members are initialized in the order of
    // their declaration.
    TestSupport::TemporaryDirectory scratch;
    std::string library = (scratch / "library").string();
    // Moscow time matches the +03:00 of the dates in the tests, so that "this day" does not depend
    // on the zone of the machine.
    std::map<std::string, std::string> environment{
        {"TZ", "Europe/Moscow"}, {"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}};

    ProcessOutput widgets(std::vector<std::string> arguments) {
        return runProcess(kWidgets, arguments, {}, environment);
    }
    // Returns nothing because ASSERT_EQ needs a void function. A failure leaves this helper, not
    // the test that called it. The library option goes in front of the tool's command.
    void photos(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--library", library});
        const ProcessOutput run = runProcess(kPhotoLibrary, arguments, {}, environment);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    // Renders the snapshot of the Memories widget in family; its picture.
    std::optional<Picture> snapshot(const std::string& family, const std::string& directory) {
        const ProcessOutput run = widgets(
            {"snapshot", "--kind", "MemoriesWidget", "--family", family, "--library", library,
             "--now", "2026-12-31T09:41:00+03:00", "--render", (scratch / directory).string()});
        // EXPECT, not ASSERT, since the function returns a value. The run's own error text is
        // reported here, ahead of the parsing and the missing picture that would follow from it.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(json::parse(run.out)["entries"].is_array());
        return readPicture(scratch / directory / "entry-0.png");
    }
    // Renders an activity in a state; the directory of its pictures.
    std::filesystem::path activity(bool completed, const std::string& appearance) {
        // State and appearance together name both the state file and the directory, so the
        // pictures of a light and a dark run in one test do not overwrite each other.
        const std::string name = std::string(completed ? "completed-" : "running-") + appearance;
        const std::string attributes =
            scratch.write("attributes.json", R"({"taskId":"t-1"})").string();
        const json state = {{"styleName", "Watercolor"},
                            {"estimatedSecondsRemaining", 42},
                            {"startTime", 820389600.0},
                            {"isCompleted", completed}};
        const std::string stateFile = scratch.write(name + ".json", state.dump()).string();
        const ProcessOutput run =
            widgets({"activity", "--attributes", attributes, "--state", stateFile, "--render",
                     (scratch / name).string(), "--appearance", appearance});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(json::parse(run.out)["lockScreen"].is_string());
        return scratch / name;
    }
};

// Photo columns: red, green, blue thirds.
std::string thirdsPhoto(TestSupport::TemporaryDirectory& scratch, int width, int height) {
    // Filled with 255 so that the alpha bytes are opaque from the start; the loop sets the other
    // three.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Multiplying before dividing keeps the integer result exact: with a width of 1800,
            // columns 0 to 599 give 0, 600 to 1199 give 1 and 1200 to 1799 give 2.
            const int third = x * 3 / width;
            p[0] = third == 0 ? 230 : 0;
            p[1] = third == 1 ? 230 : 0;
            p[2] = third == 2 ? 230 : 0;
        }
    const auto jpeg = UIKit::UIImageJPEGRepresentation(
        UIKit::UIImage::imageWithPixels(width, height, std::move(rgba)), 0.95);
    return scratch.write("thirds.jpg", std::string(jpeg->view())).string();
}

} // namespace

TEST_F(WidgetHostRenderTest, TheMessageStandsOverTheGradientInBothSizes) {
    photos({"authorize", "authorized"}); // no photos of this day
    const RGBA first{0.12, 0.13, 0.16, 1};
    const RGBA second{0.05, 0.05, 0.07, 1};
    for (const std::string family : {"systemSmall", "systemMedium"}) {
        const auto picture = snapshot(family, family);
        ASSERT_TRUE(picture) << family;
        const double w = picture->width(), h = picture->height();
        EXPECT_EQ(w, family == "systemSmall" ? 170 : 364);
        EXPECT_EQ(h, 170);
        // Just inside the rounded corners the gradient is nearly at its ends.
        expectNear(picture->at(14, 14), first, 0.015, family + " top-leading");
        expectNear(picture->at(w - 14, h - 14), second, 0.015, family + " bottom-trailing");
        for (const auto& [x, y] :
             {std::pair{0.5, 0.5}, {w - 0.5, 0.5}, {0.5, h - 0.5}, {w - 0.5, h - 0.5}})
            EXPECT_EQ(picture->at(x, y).alpha, 0)
                << family << " outside the rounded corner " << x << "," << y;
        // The symbol, white at 0.85 over the dark gradient, above the centre.
        const RGBA symbol = over({1, 1, 1, 0.85}, {0.09, 0.09, 0.115, 1});
        EXPECT_TRUE(picture->any(w / 2 - 14, h / 2 - 40, w / 2 + 14, h / 2, [&](const RGBA& c) {
            return near(c, symbol, 0.03);
        })) << family;
    }
}

TEST_F(WidgetHostRenderTest, TheAccessMessageShowsTheLockWhiteAtTheCentreColumn) {
    photos({"authorize", "denied"});
    const auto picture = snapshot("systemSmall", "access");
    ASSERT_TRUE(picture);
    const RGBA symbol = over({1, 1, 1, 0.85}, {0.09, 0.09, 0.115, 1});
    // The lock's body is solid across the centre column.
    EXPECT_TRUE(picture->any(84, 40, 86, 85, [&](const RGBA& c) { return near(c, symbol, 0.03); }));
}

TEST_F(WidgetHostRenderTest, APhotoFillsTheWidgetAndWhatOverflowsIsCutOff) {
    photos({"authorize", "authorized"});
    photos({"import", "--date", "2024-12-31T10:00:00+03:00", thirdsPhoto(scratch, 1800, 600)});
    const RGBA red{0.9, 0, 0, 1}, green{0, 0.9, 0, 1}, blue{0, 0, 0.9, 1};
    struct Case {
        std::string family;
        // What shows near the leading edge, at the centre and near the trailing edge.
        RGBA leading, centre, trailing;
    };
    // Three times as wide as tall: a square widget shows the middle third
    // only; the medium one, a little wider than two to one, shows all of the
    // middle third and the inner parts of the outer two.
    for (const Case& c :
         {Case{"systemSmall", green, green, green}, Case{"systemMedium", red, green, blue}}) {
        // Filling a height of 170 makes the photo 1800 * 170 / 600 = 510 points wide, 170 for each
        // third. The small widget loses 170 on each side and keeps green. The medium one loses
        // (510 - 364) / 2 = 73, so red runs to x = 97 and blue starts at 267, well clear of the
        // points read at 12, 182 and 352.
        const auto picture = snapshot(c.family, c.family);
        ASSERT_TRUE(picture) << c.family;
        const double w = picture->width(), h = picture->height();
        expectNear(picture->at(12, h / 2), c.leading, 0.08, c.family + " leading");
        expectNear(picture->at(w / 2, h / 2), c.centre, 0.08, c.family + " centre");
        expectNear(picture->at(w - 12, h / 2), c.trailing, 0.08, c.family + " trailing");
        EXPECT_EQ(picture->at(0.5, 0.5).alpha, 0) << c.family << " outside the rounded corner";
        EXPECT_EQ(picture->at(w - 0.5, h - 0.5).alpha, 0)
            << c.family << " outside the rounded corner";
    }
}

TEST_F(WidgetHostRenderTest, TheCompletedBannerHasGreenChecksAtBothEnds) {
    const double diameter = UIKit::symbolSizeNamed("checkmark.circle.fill", 24)->width;
    for (const std::string appearance : {"light", "dark"}) {
        const auto picture = readPicture(activity(true, appearance) / "lockScreen.png");
        ASSERT_TRUE(picture) << appearance;
        EXPECT_EQ(picture->width(), 360);
        // The disc reaches 0.5 of the diameter up from its centre, so 0.35 is still inside it. The
        // x positions below are the margin of 16 plus the radius, counted from each end.
        const double y = picture->height() / 2 - diameter * 0.35; // on the disc, above the check
        const RGBA green = resolved(UIKit::UIColor::systemGreenColor(), appearance);
        expectNear(picture->at(16 + diameter / 2, y), green, 0.02, appearance + " leading check");
        expectNear(picture->at(360 - 16 - diameter / 2, y), green, 0.02,
                   appearance + " trailing check");
        // Between them, the platter of the appearance.
        expectNear(picture->at(250, picture->height() / 2),
                   resolved(UIKit::UIColor::secondarySystemBackgroundColor(), appearance), 0.01,
                   appearance + " platter");
        EXPECT_EQ(picture->at(0.5, 0.5).alpha, 0) << appearance << " outside the rounded corner";
    }
}

TEST_F(WidgetHostRenderTest, TheRunningBannerShowsABlueSymbolAndTextInTheAppearancesPrimary) {
    const auto symbol = *UIKit::symbolSizeNamed("photo.on.rectangle.angled", 24);
    for (const std::string appearance : {"light", "dark"}) {
        const auto picture = readPicture(activity(false, appearance) / "lockScreen.png");
        ASSERT_TRUE(picture) << appearance;
        const double top = picture->height() / 2 - symbol.height / 2;
        const RGBA blue = resolved(UIKit::UIColor::systemBlueColor(), appearance);
        EXPECT_TRUE(picture->any(16, top, 16 + symbol.width, top + symbol.height,
                                 [&](const RGBA& c) { return near(c, blue, 0.02); }))
            << appearance << " status symbol";
        // The wider tolerance makes this check stricter, not looser: even a shade merely close to
        // green fails it.
        EXPECT_FALSE(picture->any(
            16, top, 16 + symbol.width, top + symbol.height,
            [&](const RGBA& c) {
                return near(c, resolved(UIKit::UIColor::systemGreenColor(), appearance), 0.1);
            }))
            << appearance << " no green while running";
        // The title, just after the symbol and the row's spacing, in primary.
        const RGBA primary = resolved(UIKit::UIColor::labelColor(), appearance);
        const double titleX = 16 + symbol.width + 8;
        EXPECT_TRUE(picture->any(titleX, 16, titleX + 60, picture->height() / 2,
                                 [&](const RGBA& c) { return near(c, primary, 0.05); }))
            << appearance << " title";
        // The remaining time, blue at the trailing end.
        EXPECT_TRUE(picture->any(300, 16, 344, picture->height() - 16,
                                 [&](const RGBA& c) { return near(c, blue, 0.02); }))
            << appearance << " remaining time";
    }
}

TEST_F(WidgetHostRenderTest, TheIslandIsBlackInEveryPresentation) {
    const auto directory = activity(true, "light");
    const RGBA black{0, 0, 0, 1};
    // The activity is rendered light, yet its green is expected in the dark variant, because the
    // island is black whatever the appearance.
    const RGBA green = resolved(UIKit::UIColor::systemGreenColor(), "dark");
    for (const char* name : {"compact.png", "minimal.png", "expanded.png"}) {
        const auto picture = readPicture(directory / name);
        ASSERT_TRUE(picture) << name;
        const double w = picture->width(), h = picture->height();
        EXPECT_EQ(picture->at(0.3, 0.3).alpha, 0) << name << " outside its rounded shape";
        EXPECT_TRUE(picture->any(0, 0, w, h, [&](const RGBA& c) { return near(c, green, 0.02); }))
            << name << " completed";
        // The minimal view is read 2 points below its top edge, away from the symbol in its
        // middle; the other two are read at their centre.
        expectNear(picture->at(w / 2, name == std::string("minimal.png") ? 2 : h / 2), black, 0.001,
                   name);
    }
    const auto compact = readPicture(directory / "compact.png");
    ASSERT_TRUE(compact);
    EXPECT_EQ(compact->height(), 37);
    // No pixel that differs from black means the whole strip, 100 points wide and as high as the
    // picture, is black. One step of a channel is 1 / 255, about 0.004, so a tolerance of 0.001
    // admits exact black alone.
    EXPECT_FALSE(compact->any(compact->width() / 2 - 50, 0, compact->width() / 2 + 50, 37,
                              [&](const RGBA& c) { return !near(c, black, 0.001); }))
        << "the sensor area between the compact views";
}

TEST_F(WidgetHostRenderTest, AnAppearanceThatIsNeitherIsRefused) {
    // The same kind of request with a valid option succeeds without a library, as
    // WidgetHostTests.cpp shows, so the refusal comes from the value "sepia".
    const ProcessOutput run =
        widgets({"placeholder", "--kind", "MemoriesWidget", "--appearance", "sepia"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("MorviWidgetsExtension: --appearance")) << run.err;
}
