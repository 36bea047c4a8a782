#include <Foundation/Result.h>
#include <cstdio>
#include <cstdlib>

namespace Foundation::detail {

void resultMisread(const char* what, const NSError* error) {
    // Straight to the descriptor: the console may be a test's, and this must
    // be seen whatever happens next.
    if (error)
        std::fprintf(stderr, "%s: %s (%s %ld)\n", what, error->localizedDescription.c_str(),
                     error->domain.c_str(), error->code);
    else
        std::fprintf(stderr, "%s\n", what);
    std::fflush(stderr);
    std::abort();
}

} // namespace Foundation::detail
