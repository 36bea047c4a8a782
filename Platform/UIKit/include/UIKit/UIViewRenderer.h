#pragma once
// Draws a laid-out window's view tree as the screen shows it at a time: each
// view's presentation frame, alpha and background colour at that time (so an
// animation can be caught halfway), system colours resolved in the window's
// appearance, corner radii on the corners the layer masks, clipping, group
// opacity for a view's whole subtree, labels' text through the same Pango
// set-up that measured it, images in their view's content mode and system
// symbols filled in the view's tint colour.
//
// The screen behind the window is the system background colour of the
// window's appearance (white in light, black in dark): what the app that
// shared would show under a clear window.
//
// Main thread only, like the views it reads. A renderer keeps the decoded
// pixels of the images it has drawn, for as long as each image lives, so that
// drawing the same tree again (a window at 60 frames a second) does not decode
// them again; it owns nothing of the tree. Failures (a surface Cairo cannot
// make, a file it cannot write) come back as an NSError; nothing throws.

#include <Foundation/Result.h>
#include <UIKit/CGGeometry.h>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class UIImage;
class UIWindow;

class UIViewRenderer {
public:
    // Pixels per point: a phone's densest screens.
    static constexpr CGFloat kDefaultScale = 3;

    explicit UIViewRenderer(CGFloat scale = kDefaultScale);

    CGFloat scale() const { return m_scale; }
    // The picture's size in pixels for window: its size in points times the
    // scale, rounded to whole pixels.
    int pixelWidth(const UIWindow& window) const;
    int pixelHeight(const UIWindow& window) const;

    // Draws window at time (seconds on the animation clock) into pixels the
    // caller owns: width x height pixels, rows stride bytes apart, each pixel
    // 32 bits of premultiplied alpha, red, green, blue in the machine's byte
    // order (Cairo's ARGB32, SDL's ARGB8888). The picture is scaled to fill
    // width x height, whatever the renderer's scale.
    Foundation::Status drawIntoPixels(const UIWindow& window, double time, std::uint8_t* pixels,
                                      int width, int height, int stride);

    // Draws window at time at the renderer's scale and writes it to path as a
    // PNG file.
    Foundation::Status writePNG(const UIWindow& window, double time, const std::string& path);

private:
    // An image's pixels as they are drawn (UIViewRenderer.cpp).
    struct DecodedImage;
    // One drawing of one tree (UIViewRenderer.cpp).
    struct Drawing;
    // The pixels of image, decoded once; nullptr when it cannot be decoded.
    const DecodedImage* decodedImage(const std::shared_ptr<const UIImage>& image);

    CGFloat m_scale;
    std::map<const UIImage*, std::shared_ptr<const DecodedImage>> m_decodedImages;
};

} // namespace UIKit
