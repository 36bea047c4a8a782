#pragma once
// The errors of the keyed coder, as NSErrors in the Cocoa domain with the
// platform's coder codes. The description is one line: the kind of failure,
// the key path in double quotes when there is one, and what was wrong:
//
//   keyNotFound: "isCompleted"
//   valueNotFound: "styleName" expected String, found null
//   typeMismatch: "estimatedSecondsRemaining" expected Int, found a string
//   typeMismatch: expected a keyed container, found an array
//   dataCorrupted: "estimatedSecondsRemaining" the number 1.5 does not fit in Int
//   dataCorrupted: the data is not valid JSON: parse error at line 1, column 2: ...
//   invalidValue: "startTime" inf cannot be written as a JSON number
//
// The types are named as the platform names them: String, Int, Bool, Double,
// Date; what was found as null, a Boolean, a number, a string, an array or an
// object.

namespace ActivityKit {

// A value in the data does not fit what the record asked for, or the data is
// not JSON at all (typeMismatch, dataCorrupted).
inline constexpr long NSCoderReadCorruptError = 4864;
// A required entry is missing or null (keyNotFound, valueNotFound).
inline constexpr long NSCoderValueNotFoundError = 4865;
// A value cannot be written (invalidValue).
inline constexpr long NSCoderInvalidValueError = 4866;

} // namespace ActivityKit
