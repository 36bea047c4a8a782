#pragma once
// A record that both writes and reads itself through the keyed coder.

#include <ActivityKit/Decoder.h>
#include <ActivityKit/Encoder.h>

namespace ActivityKit {

template <class T>
concept Codable = Encodable<T> && Decodable<T>;

} // namespace ActivityKit
