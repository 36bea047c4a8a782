#pragma once
// An error value: domain, code and the localised description that the OS
// would show. Failing platform calls return one beside their result; nothing
// throws across the platform's API.

#include <string>

namespace Foundation {

inline constexpr const char* NSPOSIXErrorDomain = "NSPOSIXErrorDomain";
inline constexpr const char* NSCocoaErrorDomain = "NSCocoaErrorDomain";

struct NSError {
    std::string domain;
    long code = 0;
    std::string localizedDescription;

    // The error for a C library error number, worded as the C library words it
    // ("No such file or directory").
    static NSError posix(int errorNumber);

    bool operator==(const NSError&) const = default;
};

} // namespace Foundation
