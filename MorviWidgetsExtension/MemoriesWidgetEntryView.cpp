/*
 * Builds one entry's view in two layers: the photo or the gradient goes into the container
 * background, the message into the content above it. Both layers choose by decodedPhoto, so a
 * message never covers a photo. The tap link depends on the identifier alone, so an entry whose
 * image failed to load still links to its photo.
 */
#include "MemoriesWidgetEntryView.h"

#include "IsRussian.h"

#include <Foundation/CharacterSet.h>
#include <SwiftUI/SwiftUI.h>
#include <UIKit/UIImage.h>

using Foundation::CharacterSet;
using Foundation::URL;
using SwiftUI::Alignment;
using SwiftUI::Color;
using SwiftUI::ContainerBackgroundPlacement;
using SwiftUI::ContentMode;
using SwiftUI::Edge;
using SwiftUI::Font;
using SwiftUI::Gradient;
using SwiftUI::HorizontalAlignment;
using SwiftUI::Image;
using SwiftUI::infinity;
using SwiftUI::LinearGradient;
using SwiftUI::Text;
using SwiftUI::TextAlignment;
using SwiftUI::UnitPoint;
using SwiftUI::View;
using SwiftUI::VStack;
using UIKit::UIImage;

namespace {

// The has-photo condition: bytes present that decode as an image.
std::shared_ptr<UIImage> decodedPhoto(const MemoriesEntry& entry) {
    if (!entry.imageData)
        return nullptr;
    return UIImage::imageWithData(*entry.imageData);
}

} // namespace

View MemoriesWidgetEntryView::body() const {
    return photoOrMessage()
        .widgetURL(deepLinkURL())
        .containerBackground(ContainerBackgroundPlacement::widget, Alignment::center,
                             backgroundView());
}

View MemoriesWidgetEntryView::photoOrMessage() const {
    // backgroundView draws the photo; this clear view only keeps the content stretched over the
    // whole widget.
    if (decodedPhoto(entry))
        return Color::clear.frame(
            {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::center});
    return VStack(HorizontalAlignment::center, 8, messageView())
        .frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::center});
}

std::vector<View> MemoriesWidgetEntryView::messageView() const {
    // needsAccess matters only once no photo was decoded, and it must choose symbol and text
    // alike.
    const std::string symbol = entry.needsAccess ? "lock.fill" : "photo.on.rectangle.angled";
    const bool russian = isRussian();
    const std::string message =
        entry.needsAccess ? (russian ? "Откройте доступ к фото" : "Allow photo access")
                          : (russian ? "Нет воспоминаний\nна сегодня" : "No memories\nfor today");
    return {
        Image::systemName(symbol)
            .font(Font::system(28, Font::Weight::regular, Font::Design::default_))
            .foregroundColor(Color::white.opacity(0.85)),
        Text(message)
            .font(Font::system(12, Font::Weight::medium, Font::Design::default_))
            .multilineTextAlignment(TextAlignment::center)
            .foregroundColor(Color::white.opacity(0.75))
            .padding(Edge::Set::horizontal, 12),
    };
}

View MemoriesWidgetEntryView::backgroundView() const {
    // Without resizable the image would keep its own size. No ratio given means the photo's own,
    // so filling crops what overflows instead of distorting it.
    if (const auto photo = decodedPhoto(entry))
        return Image::uiImage(photo).resizable().aspectRatio(std::nullopt, ContentMode::fill);
    return LinearGradient(Gradient({Color(0.12, 0.13, 0.16, 1.0), Color(0.05, 0.05, 0.07, 1.0)}),
                          UnitPoint::topLeading, UnitPoint::bottomTrailing);
}

URL MemoriesWidgetEntryView::deepLinkURL() const {
    if (entry.localId) {
        if (const auto encoded =
                Foundation::addingPercentEncoding(*entry.localId, CharacterSet::urlQueryAllowed()))
            if (auto url = URL::URLWithString("morvi://memory?id=" + *encoded))
                return *url;
    }
    // Dereferenced unchecked because the literal is a well-formed URL; keep it so when changing
    // it.
    return *URL::URLWithString("morvi://memory");
}
