#pragma once
// The C++ form of the platform's "result plus NSError out-parameter": either a
// value or the error that prevented it.

#include <Foundation/NSError.h>

#include <optional>
#include <utility>
#include <variant>

namespace Foundation {

template <class T> class Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(NSError error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    const NSError& error() const { return std::get<NSError>(m_state); }

    std::optional<T> optional() && {
        if (!ok())
            return std::nullopt;
        return std::get<T>(std::move(m_state));
    }

private:
    std::variant<T, NSError> m_state;
};

// For operations with no value: an absent error is success.
using Status = std::optional<NSError>;

} // namespace Foundation
