#pragma once
// Where what outlives a run is kept, as Linux desktops do: under
// $XDG_DATA_HOME, which defaults to ~/.local/share. The hosts and the photo
// library find their folders through here, so that all of them look in the
// same place.

#include <optional>
#include <string>

namespace Foundation {

// xdgDataHome when it is an absolute path; otherwise home/.local/share. The
// XDG base-directory rule takes a relative path for invalid and ignores it,
// as it does an unset or empty one. None when home is unset or empty too.
std::optional<std::string> dataHomeDirectory(const char* xdgDataHome, const char* home);

// This process's home: HOME, or the home the user database gives; none when
// neither names one.
std::optional<std::string> homeDirectory();

// dataHomeDirectory for this process's XDG_DATA_HOME and home, with the
// current directory as the home of last resort.
std::string dataHomeDirectory();

} // namespace Foundation
