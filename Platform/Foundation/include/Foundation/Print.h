#pragma once
// The console the extensions print to: standard output, one whole line per
// call, safe to call from several threads at once (lines never interleave).

#include <string_view>

namespace Foundation {

void print(std::string_view line);

} // namespace Foundation

namespace Foundation {

// Stops the process with the message on standard error, as an unrecoverable
// programming error does.
[[noreturn]] void fatalError(std::string_view message);

} // namespace Foundation
