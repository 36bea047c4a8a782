#include <Foundation/NSError.h>
#include <cstring>

namespace Foundation {

NSError NSError::posix(int errorNumber) {
    char buffer[256] = {};
    // GNU strerror_r returns the message, which may or may not live in buffer.
    const char* text = strerror_r(errorNumber, buffer, sizeof buffer);
    return NSError{NSPOSIXErrorDomain, errorNumber, text};
}

} // namespace Foundation
