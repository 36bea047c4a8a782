/*
 * Translates authorization statuses to names and back by searching one table, so a pair added
 * there works in both directions.
 */
#include <Photos/PHAuthorizationStatus.h>
#include <utility>

namespace Photos {

namespace {
constexpr std::pair<PHAuthorizationStatus, std::string_view> kNames[] = {
    {PHAuthorizationStatus::notDetermined, "notDetermined"},
    {PHAuthorizationStatus::restricted, "restricted"},
    {PHAuthorizationStatus::denied, "denied"},
    {PHAuthorizationStatus::authorized, "authorized"},
    {PHAuthorizationStatus::limited, "limited"},
};
} // namespace

std::string_view nameOfAuthorizationStatus(PHAuthorizationStatus status) {
    for (const auto& [value, name] : kNames) {
        if (value == status)
            return name;
    }
    // Reached for a value that the table lacks. This name does not translate back:
    // authorizationStatusNamed gives nullopt for it.
    return "unknown";
}

std::optional<PHAuthorizationStatus> authorizationStatusNamed(std::string_view name) {
    for (const auto& [value, known] : kNames) {
        // The match is exact, so "Limited" is not found.
        if (known == name)
            return value;
    }
    return std::nullopt;
}

} // namespace Photos
