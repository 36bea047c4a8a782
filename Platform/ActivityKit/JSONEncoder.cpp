#include "CodingErrors.h"

#include <ActivityKit/JSONEncoder.h>

namespace ActivityKit {

Foundation::Result<Foundation::Data>
JSONEncoder::encodeWith(const std::function<Foundation::Status(Encoder&)>& write) const {
    nlohmann::ordered_json root;
    Encoder encoder(root, dateEncodingStrategy);
    if (auto error = write(encoder); !error.ok())
        return error.error();
    if (root.is_null())
        return CodingErrors::invalidValue("", "the value encoded nothing");
    try {
        return Foundation::Data::fromString(root.dump());
    } catch (const nlohmann::json::exception& exception) {
        // Every value was checked as it was written; this is the last guard
        // that keeps a throw from crossing the platform's API.
        return CodingErrors::invalidValue("", exception.what());
    }
}

} // namespace ActivityKit
