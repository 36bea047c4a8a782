#pragma once
// Reads a Decodable record from UTF-8 JSON (RFC 8259: no comments, no
// trailing commas). Text that is not JSON fails with a dataCorrupted error;
// otherwise the record's own decode decides, with the errors of Decoder.h.
// Never throws. A JSONDecoder is a value; decode may run on any thread.

#include <ActivityKit/Decoder.h>
#include <Foundation/Data.h>
#include <Foundation/Result.h>
#include <string_view>

namespace ActivityKit {

class JSONDecoder {
public:
    DateDecodingStrategy dateDecodingStrategy = DateDecodingStrategy::deferredToDate;

    // decode(_:from:).
    template <Decodable T> Foundation::Result<T> decode(std::string_view json) const {
        auto decoder = decoderFor(json);
        if (!decoder.ok())
            return decoder.error();
        return T::decode(decoder.value());
    }
    template <Decodable T> Foundation::Result<T> decode(const Foundation::Data& data) const {
        return decode<T>(data.view());
    }

private:
    Foundation::Result<Decoder> decoderFor(std::string_view json) const;
};

} // namespace ActivityKit
