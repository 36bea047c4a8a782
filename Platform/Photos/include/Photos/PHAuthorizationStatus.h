#pragma once
// What the user granted for one access level. Only authorized and limited
// let a fetch see anything; limited shows the assets the user selected.

#include <optional>
#include <string_view>

namespace Photos {

enum class PHAuthorizationStatus : long {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorized = 3,
    limited = 4,
};

// "notDetermined", "restricted", "denied", "authorized", "limited".
std::string_view nameOfAuthorizationStatus(PHAuthorizationStatus status);
// The status with that name, compared exactly; none for anything else.
std::optional<PHAuthorizationStatus> authorizationStatusNamed(std::string_view name);

} // namespace Photos
