#pragma once
// The console the extensions print to: standard output, one whole line per
// call, safe to call from several threads at once (lines never interleave).

#include <string_view>

namespace Foundation {

void print(std::string_view line);

} // namespace Foundation
