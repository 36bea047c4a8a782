/*
 * Turns a window's view tree into text in one recursive walk. dumpViews starts it at the window
 * with depth 0, and each call adds its view's line to one shared string before going down to the
 * subviews, so parents come before children. The same time and style go to every level, so the
 * lines describe one moment and one appearance.
 */
#include "ViewDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace System {

namespace {

std::string number(double value) {
    char text[32];
    // Values under 0.0005 either way print as 0, so rounding residue such as -1e-17 does not reach
    // the text; %g keeps six significant digits.
    std::snprintf(text, sizeof text, "%g", std::abs(value) < 5e-4 ? 0.0 : value);
    return text;
}

std::string colour(const std::optional<UIKit::UIColor>& colour, UIKit::UIUserInterfaceStyle style) {
    if (!colour)
        return "none";
    const UIKit::RGBA rgba = colour->resolved(style);
    auto channel = [](double value) {
        // Clamps, then rounds to the nearest step: 0.5 gives 127.5, so 128, printed as 80, and 1.2
        // gives FF.
        return static_cast<unsigned>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    };
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", channel(rgba.red), channel(rgba.green),
                  channel(rgba.blue), channel(rgba.alpha));
    return colour->name().empty() ? std::string(text) : colour->name() + " " + text;
}

void dump(const UIKit::UIView& view, UIKit::CGPoint parentOrigin, int depth, double time,
          UIKit::UIUserInterfaceStyle style, std::string& out) {
    const UIKit::CGRect frame = view.presentationFrame(time);
    const UIKit::CGPoint origin = depth == 0 ? UIKit::CGPoint{frame.origin.x, frame.origin.y}
                                             : UIKit::CGPoint{parentOrigin.x + frame.origin.x,
                                                              parentOrigin.y + frame.origin.y};
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
    out += view.className() + " (" + number(origin.x) + ", " + number(origin.y) + ", " +
           number(frame.size.width) + ", " + number(frame.size.height) + ")";
    out += " alpha=" + number(view.presentationAlpha(time));
    out += " background=" + colour(view.presentationBackgroundColor(time), style);
    // A hidden view still gets its line, and its subviews are still walked.
    if (view.hidden)
        out += " hidden";
    if (const std::string content = view.contentDescription(); !content.empty())
        out += " " + content;
    out += '\n';
    for (const auto& subview : view.subviews())
        dump(*subview, origin, depth + 1, time, style, out);
}

} // namespace

std::string dumpViews(const UIKit::UIWindow& window, double time) {
    std::string out;
    dump(window, {0, 0}, 0, time, window.userInterfaceStyle, out);
    return out;
}

} // namespace System
