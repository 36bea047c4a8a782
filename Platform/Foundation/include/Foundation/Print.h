#pragma once
// The console the extensions print to: standard output, one whole line per
// call, safe to call from several threads at once (lines never interleave).
// print() writes through the installed Console; a host or a test installs its
// own for a scope with ServiceOverride<Console>, for example to keep the
// lines instead of printing them. Consoles may be called from any thread.

#include <Foundation/ServiceOverride.h>
#include <memory>
#include <string_view>

namespace Foundation {

class Console {
public:
    virtual ~Console() = default;
    // One line, without its line feed.
    virtual void writeLine(std::string_view line) = 0;

    static std::shared_ptr<Console> current();
    static ServiceSlot<Console>& serviceSlot();
};

void print(std::string_view line);

} // namespace Foundation

namespace Foundation {

// Stops the process with the message on standard error, as an unrecoverable
// programming error does.
[[noreturn]] void fatalError(std::string_view message);

} // namespace Foundation
