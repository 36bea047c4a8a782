/*
 * Builds the keyed coder's NSErrors. Each public builder composes a one-line description that
 * starts with the kind of failure and passes it, with one of three coder codes, to error(), which
 * puts it in the Cocoa domain. Missing and null entries share a code, so only the text tells them
 * apart; the same goes for mismatched types, numbers that do not fit and malformed JSON.
 */
#include "CodingErrors.h"

#include <ActivityKit/CodingError.h>

namespace ActivityKit::CodingErrors {
namespace {

Foundation::NSError error(long code, std::string description) {
    return Foundation::NSError{Foundation::NSCocoaErrorDomain, code, std::move(description)};
}

// The key path as the messages show it: in double quotes, then a space.
std::string path(std::string_view key) {
    return "\"" + std::string(key) + "\" ";
}

} // namespace

std::string found(const nlohmann::ordered_json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a Boolean";
    // The parser stores 5 as unsigned, -5 as signed and 5.0 as a float; the message calls all
    // three a number.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "a number";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::object:
        return "an object";
    // Covers the library's own kinds, binary and discarded, which have no JSON text form.
    default:
        return "a value JSON does not have";
    }
}

Foundation::NSError keyNotFound(std::string_view key) {
    return error(NSCoderValueNotFoundError, "keyNotFound: \"" + std::string(key) + "\"");
}

Foundation::NSError valueNotFound(std::string_view key, std::string_view expected) {
    return error(NSCoderValueNotFoundError, "valueNotFound: " + path(key) + "expected " +
                                                std::string(expected) + ", found null");
}

Foundation::NSError typeMismatch(std::string_view key, std::string_view expected,
                                 const nlohmann::ordered_json& value) {
    // An empty key stands for the root value, as when Decoder::keyedContainer finds an array
    // there, so no quoted path is printed.
    const std::string where = key.empty() ? std::string() : path(key);
    return error(NSCoderReadCorruptError, "typeMismatch: " + where + "expected " +
                                              std::string(expected) + ", found " + found(value));
}

Foundation::NSError numberDoesNotFit(std::string_view key, const nlohmann::ordered_json& number,
                                     std::string_view type) {
    // The number is printed from its parsed value, not from the source text: 2.50 in the data
    // reads 2.5 in the message.
    return error(NSCoderReadCorruptError, "dataCorrupted: " + path(key) + "the number " +
                                              number.dump() + " does not fit in " +
                                              std::string(type));
}

Foundation::NSError notJSON(std::string_view detail) {
    return error(NSCoderReadCorruptError,
                 "dataCorrupted: the data is not valid JSON: " + std::string(detail));
}

Foundation::NSError invalidValue(std::string_view key, std::string_view what) {
    // As in typeMismatch, an empty key drops the path; JSONEncoder passes one when the whole
    // document, not a single entry, is at fault.
    const std::string where = key.empty() ? std::string() : path(key);
    return error(NSCoderInvalidValueError, "invalidValue: " + where + std::string(what));
}

} // namespace ActivityKit::CodingErrors
