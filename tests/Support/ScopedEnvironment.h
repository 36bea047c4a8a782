#pragma once
// Sets (or unsets) environment variables for a scope and puts back what was
// there when the scope ends. For tests of code that reads the environment
// (TZ, LANG, LC_ALL...): the environment is process-wide, so use it only in
// tests that run no other threads meanwhile.

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScopedEnvironment {
public:
    // A value of std::nullopt unsets the variable.
    using Assignment = std::pair<std::string, std::optional<std::string>>;

    explicit ScopedEnvironment(std::initializer_list<Assignment> assignments) {
        for (const auto& [name, value] : assignments) {
            const char* previous = std::getenv(name.c_str());
            m_previous.emplace_back(name,
                                    previous ? std::optional<std::string>(previous) : std::nullopt);
            assign(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (auto it = m_previous.rbegin(); it != m_previous.rend(); ++it)
            assign(it->first, it->second);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void assign(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

    std::vector<Assignment> m_previous;
};
