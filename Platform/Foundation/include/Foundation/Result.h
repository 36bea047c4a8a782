#pragma once
// The C++ form of the platform's "result plus NSError out-parameter". One
// convention for both types: ok() is true on success, error() is the NSError
// of a failure. Neither converts to bool, so that no test of a result can be
// read the wrong way round, and both are [[nodiscard]]: a caller that drops
// an error on purpose writes `(void)` and says why.
//
// Reading value() of a failed Result, or error() of a success, is a bug in
// the caller: it is reported on standard error and the process aborts. It is
// not an exception, since nothing throws across the platform's API.

#include <Foundation/NSError.h>
#include <optional>
#include <utility>
#include <variant>

namespace Foundation {

namespace detail {
// Writes what was misread (and the error, when there is one) to standard
// error, then aborts.
[[noreturn]] void resultMisread(const char* what, const NSError* error);
} // namespace detail

// A value, or the error that prevented it.
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(NSError error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }

    const T& value() const& {
        if (const T* value = std::get_if<T>(&m_state))
            return *value;
        detail::resultMisread("Result::value() read from a failure",
                              std::get_if<NSError>(&m_state));
    }
    T&& value() && {
        if (T* value = std::get_if<T>(&m_state))
            return std::move(*value);
        detail::resultMisread("Result::value() read from a failure",
                              std::get_if<NSError>(&m_state));
    }
    const NSError& error() const {
        if (const NSError* error = std::get_if<NSError>(&m_state))
            return *error;
        detail::resultMisread("Result::error() read from a success", nullptr);
    }

    std::optional<T> optional() && {
        if (!ok())
            return std::nullopt;
        return std::get<T>(std::move(m_state));
    }

private:
    std::variant<T, NSError> m_state;
};

// The outcome of an operation with no value: Status::success(), or an error.
class [[nodiscard]] Status {
public:
    static Status success() { return Status(); }
    Status(NSError error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error.has_value(); }
    const NSError& error() const {
        if (!m_error)
            detail::resultMisread("Status::error() read from a success", nullptr);
        return *m_error;
    }

private:
    Status() = default;
    std::optional<NSError> m_error;
};

} // namespace Foundation
