/*
 * Assembles URL text from separate, unescaped parts, encoding each with the set its place allows.
 * string() gives nothing for a bad scheme or for certain paths that would be read back as part of
 * a host; url() then passes the text through URLWithString, so it is parsed once more.
 */
#include <Foundation/URLComponents.h>
#include <algorithm>
#include <cctype>

namespace Foundation {

namespace {

bool validScheme(const std::string& scheme) {
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0])))
        return false;
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

std::string without(std::string_view set, std::string_view removed) {
    std::string out;
    for (char c : set)
        if (removed.find(c) == std::string_view::npos)
            out += c;
    return out;
}

} // namespace

std::optional<std::string> URLComponents::string() const {
    std::string text;
    if (scheme) {
        if (!validScheme(*scheme))
            return std::nullopt;
        text += *scheme + ":";
    }
    if (host) {
        // A path "a" behind host "h" would give "//ha", which reads as the host "ha".
        if (!path.empty() && path.front() != '/')
            return std::nullopt;
        text += "//";
        text += URLEncoding::percentEncode(*host, std::string(URLEncoding::kUnreserved) +
                                                      std::string(URLEncoding::kSubDelims));
    }
    if (!scheme && !host) {
        // Alone, a path that starts with "//" would read as a host, and a ":"
        // in its first segment as the end of a scheme. The first is refused,
        // as the platform does; the colon is written escaped, which keeps the
        // path the same once decoded.
        if (path.starts_with("//"))
            return std::nullopt;
        // Only the first segment loses its colons: "a:b/c:d" becomes "a%3Ab/c:d".
        const std::size_t firstSegmentEnd = std::min(path.find('/'), path.size());
        text += URLEncoding::percentEncode(path.substr(0, firstSegmentEnd),
                                           without(URLEncoding::kPathAllowed, ":"));
        text += URLEncoding::percentEncode(path.substr(firstSegmentEnd), URLEncoding::kPathAllowed);
    } else {
        text += URLEncoding::percentEncode(path, URLEncoding::kPathAllowed);
    }
    if (queryItems) {
        // Names and values have '&' and '=' escaped, so those left bare are separators: name "a&b"
        // with value "c=d" gives "a%26b=c%3Dd".
        static const std::string nameAllowed = without(URLEncoding::kQueryAllowed, "&=");
        static const std::string valueAllowed = without(URLEncoding::kQueryAllowed, "&=");
        // Written even for an empty list, which keeps an empty query distinct from none.
        text += '?';
        bool first = true;
        for (const URLQueryItem& item : *queryItems) {
            if (!first)
                text += '&';
            first = false;
            text += URLEncoding::percentEncode(item.name, nameAllowed);
            // A missing value gives "a", an empty one "a=".
            if (item.value) {
                text += '=';
                text += URLEncoding::percentEncode(*item.value, valueAllowed);
            }
        }
    }
    return text;
}

// With no part set, string() succeeds with empty text, but URLWithString refuses that, so the
// result is still nothing.
std::optional<URL> URLComponents::url() const {
    const auto text = string();
    if (!text)
        return std::nullopt;
    return URL::URLWithString(*text);
}

} // namespace Foundation
