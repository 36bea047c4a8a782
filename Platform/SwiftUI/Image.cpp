// Image values: the makers, resizable(), and the image element.

#include <SwiftUI/Image.h>

namespace SwiftUI {

Image Image::systemName(std::string name) {
    ImageContent content;
    content.systemName = std::move(name);
    return Image(std::move(content));
}

Image Image::uiImage(std::shared_ptr<UIKit::UIImage> image) {
    ImageContent content;
    content.uiImage = std::move(image);
    return Image(std::move(content));
}

Image Image::resizable(EdgeInsets capInsets, ResizingMode resizingMode) const {
    ImageContent content = m_content;
    content.resizing = ImageContent::Resizing{capInsets, resizingMode};
    return Image(std::move(content));
}

Image::operator View() const {
    return View(Element{m_content, {}, {}});
}

// Compiled once here for every user of Image.
template class ViewModifiers<Image>;

} // namespace SwiftUI
