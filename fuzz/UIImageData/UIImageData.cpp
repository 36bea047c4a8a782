// Encoded image bytes as a shared file or a photo brings them: the header
// check of imageWithData, then the full decode that encoding to PNG makes.
// Whatever imageWithData accepts must decode or be refused cleanly, and a PNG
// we wrote must be read back at the same pixel size.

#include "../FuzzInput.h"

#include <Foundation/Data.h>
#include <UIKit/UIImage.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = UIKit::UIImage::imageWithData(Foundation::Data(data, size));
    if (!image)
        return 0;
    const auto size1 = image->size();
    MORVI_FUZZ_CHECK(size1.width > 0 && size1.height > 0);
    const auto png = UIKit::UIImagePNGRepresentation(image);
    if (!png)
        return 0;
    const auto again = UIKit::UIImage::imageWithData(*png);
    MORVI_FUZZ_CHECK(again != nullptr);
    MORVI_FUZZ_CHECK(again->size().width == size1.width && again->size().height == size1.height);
    return 0;
}
