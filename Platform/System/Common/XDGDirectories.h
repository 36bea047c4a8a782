#pragma once
// Where the hosts keep what outlives a run, as Linux desktops do: under
// $XDG_DATA_HOME, which defaults to ~/.local/share. Every host finds its
// folders through here, so that all of them look in the same place.

#include <optional>
#include <string>

namespace System {

// xdgDataHome when it is an absolute path; otherwise home/.local/share. The
// XDG base-directory rule takes a relative path for invalid and ignores it,
// as it does an unset or empty one. None when home is unset or empty too.
std::optional<std::string> dataHomeDirectory(const char* xdgDataHome, const char* home);

// The same for this process's XDG_DATA_HOME and HOME; without HOME, the home
// the user database gives, and as a last resort the current directory.
std::string dataHomeDirectory();

} // namespace System
