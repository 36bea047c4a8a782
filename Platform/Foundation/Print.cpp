#include <Foundation/Print.h>

#include <cstdio>
#include <string>

namespace Foundation {

void print(std::string_view line) {
    std::string text(line);
    text += '\n';
    // One locked write per line: stdio locks the stream for each call.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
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
