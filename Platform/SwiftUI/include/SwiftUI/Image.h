#pragma once
// An image view: a system symbol by name (Image(systemName:)) or a UIImage
// (Image(uiImage:)). The two makers are named after the platform's labels
// since both would take one argument. A UIImage never changes once made, so
// the view shares it rather than copying pixels.
//
// resizable() lets the image take the size its frame gives it instead of its
// own; like the platform's it is a method of Image and comes before any
// modifier.

#include <SwiftUI/Edge.h>
#include <SwiftUI/View.h>
#include <UIKit/UIImage.h>
#include <memory>
#include <string>

namespace SwiftUI {

class Image : public ViewModifiers<Image> {
public:
    using ResizingMode = ImageResizingMode;

    static Image systemName(std::string name);
    static Image uiImage(std::shared_ptr<UIKit::UIImage> image);

    // resizable(capInsets:resizingMode:): the parts inside the cap insets
    // stretch (or tile); the insets keep their size.
    Image resizable(EdgeInsets capInsets = {},
                    ResizingMode resizingMode = ResizingMode::stretch) const;

    operator View() const;

private:
    explicit Image(ImageContent content) : m_content(std::move(content)) {}
    ImageContent m_content;
};

extern template class ViewModifiers<Image>;

} // namespace SwiftUI
