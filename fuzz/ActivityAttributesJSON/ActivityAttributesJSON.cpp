// The Live Activity's records as the main app sends them: JSON text decoded
// as the attributes and as the content state. A record that decodes must
// encode, and its encoding must decode to the same record.

#include "../FuzzInput.h"
#include "ImageToImage2ActivityAttributes.h"

#include <ActivityKit/JSONDecoder.h>
#include <ActivityKit/JSONEncoder.h>
#include <string_view>

using ContentState = ImageToImage2ActivityAttributes::ContentState;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const ActivityKit::JSONDecoder decoder;
    const ActivityKit::JSONEncoder encoder;

    if (auto attributes = decoder.decode<ImageToImage2ActivityAttributes>(json); attributes.ok()) {
        const auto encoded = encoder.encode(attributes.value());
        MORVI_FUZZ_CHECK(encoded.ok());
        const auto decoded = decoder.decode<ImageToImage2ActivityAttributes>(encoded.value());
        MORVI_FUZZ_CHECK(decoded.ok());
        MORVI_FUZZ_CHECK(decoded.value().taskId == attributes.value().taskId);
    }

    if (auto state = decoder.decode<ContentState>(json); state.ok()) {
        const auto encoded = encoder.encode(state.value());
        MORVI_FUZZ_CHECK(encoded.ok());
        const auto decoded = decoder.decode<ContentState>(encoded.value());
        MORVI_FUZZ_CHECK(decoded.ok());
        MORVI_FUZZ_CHECK(decoded.value() == state.value());
    }
    return 0;
}
