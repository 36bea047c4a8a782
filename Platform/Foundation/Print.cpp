/*
 * Sends lines to whichever console the service slot currently holds, with standard output as the
 * default. fatalError goes around that slot: it writes to stderr and ends the process.
 */
#include <Foundation/Print.h>
#include <cstdio>
#include <string>

namespace Foundation {

namespace {

class StandardOutputConsole final : public Console {
public:
    void writeLine(std::string_view line) override {
        std::string text(line);
        text += '\n';
        // One locked write per line: stdio locks the stream for each call.
        std::fwrite(text.data(), 1, text.size(), stdout);
        // Without the flush, a line could sit in the buffer when stdout is a pipe or a file, and
        // be lost if the process aborts.
        std::fflush(stdout);
    }
};

} // namespace

ServiceSlot<Console>& Console::serviceSlot() {
    static ServiceSlot<Console> slot([] { return std::make_shared<StandardOutputConsole>(); });
    return slot;
}

std::shared_ptr<Console> Console::current() {
    return serviceSlot().current();
}

void print(std::string_view line) {
    Console::current()->writeLine(line);
}

} // namespace Foundation

#include <cstdlib>

namespace Foundation {

void fatalError(std::string_view message) {
    std::string text = "Fatal error: ";
    text += message;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    std::abort();
}

} // namespace Foundation
