/*
 * Picks the data directory from the environment, falling back step by step, without checking that
 * it exists or creating it.
 */
#include "XDGDirectories.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace System {

namespace {

std::string homeDirectory() {
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()))
        return entry->pw_dir;
    return ".";
}

} // namespace

std::string dataHomeDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return xdg;
    return homeDirectory() + "/.local/share";
}

} // namespace System
