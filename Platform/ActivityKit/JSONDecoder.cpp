#include "CodingErrors.h"

#include <ActivityKit/JSONDecoder.h>
#include <string>

namespace ActivityKit {
namespace {

// nlohmann's messages begin with "[json.exception.parse_error.101] "; the
// rest says where and why, which is what a reader of the error needs.
std::string_view withoutPrefix(std::string_view message) {
    if (!message.empty() && message.front() == '[') {
        const auto end = message.find("] ");
        if (end != std::string_view::npos)
            return message.substr(end + 2);
    }
    return message;
}

} // namespace

Foundation::Result<Decoder> JSONDecoder::decoderFor(std::string_view json) const {
    try {
        auto document = std::make_shared<const nlohmann::ordered_json>(
            nlohmann::ordered_json::parse(json.begin(), json.end()));
        return Decoder(std::move(document), dateDecodingStrategy);
    } catch (const nlohmann::json::exception& exception) {
        return CodingErrors::notJSON(withoutPrefix(exception.what()));
    }
}

} // namespace ActivityKit
