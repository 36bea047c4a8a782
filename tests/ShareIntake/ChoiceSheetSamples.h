#pragma once
// What the choice sheet's tests share: a preferred-language source, and a
// small image to share that the sheet can read back.

#include <Foundation/Data.h>
#include <Foundation/LocaleSource.h>
#include <UIKit/UIImage.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline std::shared_ptr<Foundation::LocaleSource> preferring(std::vector<std::string> languages) {
    return Foundation::FixedLocaleSource::make(Foundation::Locale("en_US"), std::move(languages));
}

inline Foundation::Data samplePNG() {
    return *UIKit::UIImagePNGRepresentation(
        UIKit::UIImage::imageWithPixels(4, 3, std::vector<std::uint8_t>(4 * 3 * 4, 120)));
}
