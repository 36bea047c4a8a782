#pragma once
// Builds a URL from its parts. Query item names and values are given plain
// and percent-encoded where URL syntax needs it: everything outside the
// query's characters, and the "&", "=" and "#" that would otherwise split or
// end the query.

#include <Foundation/URL.h>
#include <optional>
#include <string>
#include <vector>

namespace Foundation {

struct URLQueryItem {
    std::string name;
    std::optional<std::string> value;
    bool operator==(const URLQueryItem&) const = default;
};

class URLComponents {
public:
    URLComponents() = default;

    std::optional<std::string> scheme;
    std::optional<std::string> host;
    std::string path;
    // Absent: no "?" at all. Present and empty: a "?" with nothing after it.
    std::optional<std::vector<URLQueryItem>> queryItems;

    // None when the parts do not form a URL: a scheme that is not one, a
    // path that does not start with "/" behind a host, or a path that starts
    // with "//" with neither a scheme nor a host.
    std::optional<URL> url() const;
    std::optional<std::string> string() const;
};

} // namespace Foundation
