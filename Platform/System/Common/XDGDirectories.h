#pragma once
// Where the hosts keep what outlives a run, as Linux desktops do: under
// $XDG_DATA_HOME, which defaults to ~/.local/share.

#include <string>

namespace System {

std::string dataHomeDirectory();

} // namespace System
