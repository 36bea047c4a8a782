/*
 * Picks the per-user data directory: an absolute XDG_DATA_HOME first, then a path under the home
 * directory.
 */
#include <Foundation/XDGDirectories.h>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace Foundation {

std::optional<std::string> dataHomeDirectory(const char* xdgDataHome, const char* home) {
    // A relative value such as "data" counts as unset, as the XDG specification asks.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        return xdgDataHome;
    if (home && *home)
        return std::string(home) + "/.local/share";
    return std::nullopt;
}

std::optional<std::string> homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return std::nullopt;
}

std::string dataHomeDirectory() {
    const std::string home = homeDirectory().value_or(".");
    // Dereferencing is valid because home is never empty: at worst "." gives "./.local/share".
    return *dataHomeDirectory(std::getenv("XDG_DATA_HOME"), home.c_str());
}

} // namespace Foundation
