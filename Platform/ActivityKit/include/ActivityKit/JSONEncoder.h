#pragma once
// Writes an Encodable record as compact UTF-8 JSON: one object whose entries
// stand in the order the record wrote them. Fails with the record's own
// error, or with the coder's when a value cannot be written or the record
// wrote nothing at all. Never throws. A JSONEncoder is a value; encode may run
// on any thread.

#include <ActivityKit/Encoder.h>
#include <Foundation/Data.h>
#include <Foundation/Result.h>
#include <functional>

namespace ActivityKit {

class JSONEncoder {
public:
    DateEncodingStrategy dateEncodingStrategy = DateEncodingStrategy::deferredToDate;

    template <Encodable T> Foundation::Result<Foundation::Data> encode(const T& value) const {
        return encodeWith([&value](Encoder& encoder) { return value.encode(encoder); });
    }

private:
    Foundation::Result<Foundation::Data>
    encodeWith(const std::function<Foundation::Status(Encoder&)>& write) const;
};

} // namespace ActivityKit
