#pragma once
// The coder's errors, worded in one place (the wording is listed in
// CodingError.h), and the names of JSON kinds that the wording uses.

#include <Foundation/NSError.h>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ActivityKit::CodingErrors {

// "null", "a Boolean", "a number", "a string", "an array", "an object".
std::string found(const nlohmann::ordered_json& value);

Foundation::NSError keyNotFound(std::string_view key);
Foundation::NSError valueNotFound(std::string_view key, std::string_view expected);
Foundation::NSError typeMismatch(std::string_view key, std::string_view expected,
                                 const nlohmann::ordered_json& found);
// A number that the type cannot hold.
Foundation::NSError numberDoesNotFit(std::string_view key, const nlohmann::ordered_json& number,
                                     std::string_view type);
Foundation::NSError notJSON(std::string_view detail);
Foundation::NSError invalidValue(std::string_view key, std::string_view what);

} // namespace ActivityKit::CodingErrors
