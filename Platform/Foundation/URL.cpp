/*
 * Keeps a URL as its text alone and splits that text again whenever a part is asked for. parse
 * cuts the text into views and checks the characters of each part; URLWithString accepts only what
 * parse accepts, while fileURLWithPath and URLByAppendingPathComponent build their text by
 * percent-encoding. The views point into the parsed text, so accessors copy what they return, and
 * appending uses the position of the path view to find where to insert.
 */
#include <Foundation/URL.h>
#include <cctype>
#include <filesystem>

namespace Foundation {

namespace URLEncoding {
const std::string_view kUnreserved =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
const std::string_view kSubDelims = "!$&'()*+,;=";
// pchar = unreserved / pct-encoded / sub-delims / ":" / "@", plus "/" between segments.
const std::string_view kPathAllowed =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!$&'()*+,;=:@/";
const std::string_view kQueryAllowed =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!$&'()*+,;=:@/?";

// Works byte by byte, so each byte of a UTF-8 sequence gets its own escape: "é" becomes "%C3%A9".
// None of the sets above contains '%', so with them text that is already encoded is encoded again,
// "%20" turning into "%2520".
std::string percentEncode(std::string_view text, std::string_view allowed) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && allowed.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

static int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Gives nothing if any escape is cut short or has a non-hex digit, rather than a partly decoded
// string. A '+' stays a '+', and the decoded bytes are not checked to be UTF-8.
std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: "%4" has size 2, so at i = 0 the test 2 >= 2 refuses it, while
        // "%41" passes.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}
} // namespace URLEncoding

namespace {

// The pieces of a URI reference, as views into its text.
struct Parts {
    // An absent part is not the same as an empty one: "a?" has an empty query, "a" has none. Only
    // the path is always there, though it may be empty.
    std::optional<std::string_view> scheme;
    std::optional<std::string_view> authority;
    std::string_view path;
    std::optional<std::string_view> query;
    std::optional<std::string_view> fragment;
};

bool isSchemeText(std::string_view text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

// A '%' with two hex digits passes as a unit whatever the allowed set says; a lone '%' fails.
// Empty text passes.
bool onlyAllowed(std::string_view text, std::string_view allowed) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
                return false;
            i += 2;
            continue;
        }
        if (static_cast<unsigned char>(c) >= 0x80 || allowed.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

bool validAuthority(std::string_view authority) {
    std::string_view rest = authority;
    // Splitting at the last '@' leaves any earlier one in the user part, where it is not allowed,
    // so "a@b@c" is refused.
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) {
        const std::string userAllowed =
            std::string(URLEncoding::kUnreserved) + std::string(URLEncoding::kSubDelims) + ":";
        if (!onlyAllowed(rest.substr(0, at), userAllowed))
            return false;
        rest = rest.substr(at + 1);
    }
    std::string_view host = rest;
    std::string_view port;
    // Brackets let a host contain colons without confusing them with the port's: "[::1]:80" has
    // close = 4, host "::1" and port "80".
    if (!rest.empty() && rest[0] == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos)
            return false;
        host = rest.substr(1, close - 1);
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':')
                return false;
            port = after.substr(1);
        }
        if (!onlyAllowed(host, "0123456789abcdefABCDEF:.vV" +
                                   std::string(URLEncoding::kUnreserved) +
                                   std::string(URLEncoding::kSubDelims)))
            return false;
    } else {
        // With the last colon taken as the port's, an earlier one stays in the host and fails the
        // check: "a:b:80" is refused.
        if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
            host = rest.substr(0, colon);
            port = rest.substr(colon + 1);
        }
        if (!onlyAllowed(host, std::string(URLEncoding::kUnreserved) +
                                   std::string(URLEncoding::kSubDelims)))
            return false;
    }
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The order of the cuts matters. The fragment goes first because a '?' after '#' belongs to it:
// "a#b?c" has the fragment "b?c" and no query. The query goes next, so that a ':' or '/' inside it
// is not taken for the end of a scheme or the start of the path.
std::optional<Parts> parse(std::string_view text) {
    Parts parts;
    std::string_view rest = text;

    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    if (const auto question = rest.find('?'); question != std::string_view::npos) {
        parts.query = rest.substr(question + 1);
        rest = rest.substr(0, question);
    }
    if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        // A colon after the first slash is ordinary path text: "a/b:c" has no scheme, while "1a:b"
        // is refused because a scheme starts with a letter.
        const auto slash = rest.find('/');
        if (slash == std::string_view::npos || colon < slash) {
            // A colon in the first segment makes it a scheme, or the text invalid.
            if (!isSchemeText(rest.substr(0, colon)))
                return std::nullopt;
            parts.scheme = rest.substr(0, colon);
            rest = rest.substr(colon + 1);
        }
    }
    if (rest.starts_with("//")) {
        rest = rest.substr(2);
        const auto slash = rest.find('/');
        parts.authority = rest.substr(0, slash);
        // With no path, the empty path still sits at the end of the authority:
        // URLByAppendingPathComponent finds where the path ends by its position.
        rest = rest.substr(slash == std::string_view::npos ? rest.size() : slash);
        if (!validAuthority(*parts.authority))
            return std::nullopt;
    }
    parts.path = rest;
    if (!onlyAllowed(parts.path, URLEncoding::kPathAllowed))
        return std::nullopt;
    if (parts.query && !onlyAllowed(*parts.query, URLEncoding::kQueryAllowed))
        return std::nullopt;
    // '#' is not in the set, so a second one in the text is refused here.
    if (parts.fragment && !onlyAllowed(*parts.fragment, URLEncoding::kQueryAllowed))
        return std::nullopt;
    return parts;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

URL URL::fileURLWithPath(std::string_view path) {
    std::filesystem::path absolute = std::filesystem::path(path);
    if (absolute.is_relative()) {
        std::error_code ignored;
        absolute = std::filesystem::absolute(absolute, ignored);
    }
    return URL("file://" +
               URLEncoding::percentEncode(absolute.string(), URLEncoding::kPathAllowed));
}

// Refuses unescaped text such as "a b" instead of encoding it; relative references are accepted.
// Empty text needs its own test because parse takes it as an empty path.
std::optional<URL> URL::URLWithString(std::string_view text) {
    if (text.empty() || !parse(text))
        return std::nullopt;
    return URL(std::string(text));
}

std::optional<std::string> URL::scheme() const {
    const auto parts = parse(m_text);
    if (!parts || !parts->scheme)
        return std::nullopt;
    return std::string(*parts->scheme);
}

std::optional<std::string> URL::host() const {
    const auto parts = parse(m_text);
    if (!parts || !parts->authority)
        return std::nullopt;
    std::string_view host = *parts->authority;
    if (const auto at = host.rfind('@'); at != std::string_view::npos)
        host = host.substr(at + 1);
    // parse has already made sure that an opening bracket has its closing one, so the find cannot
    // fail. The brackets are left out of the result.
    if (host.starts_with('[')) {
        host = host.substr(1, host.find(']') - 1);
    } else if (const auto colon = host.rfind(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    if (host.empty())
        return std::nullopt;
    return URLEncoding::percentDecode(host);
}

std::string URL::path() const {
    const auto parts = parse(m_text);
    if (!parts)
        return {};
    return URLEncoding::percentDecode(parts->path).value_or(std::string(parts->path));
}

// Returned still encoded: decoding here would make an escaped "%26" look like the '&' between
// items.
std::optional<std::string> URL::query() const {
    const auto parts = parse(m_text);
    if (!parts || !parts->query)
        return std::nullopt;
    return std::string(*parts->query);
}

// The scheme is kept as written, so case is folded here and "FILE:" counts too.
bool URL::isFileURL() const {
    const auto s = scheme();
    return s && lowered(*s) == "file";
}

URL URL::URLByAppendingPathComponent(std::string_view component) const {
    const auto parts = parse(m_text);
    std::string text = m_text;
    std::string suffix;
    if (parts) {
        // Keep the query and fragment behind the new path.
        const std::size_t pathEnd =
            static_cast<std::size_t>(parts->path.data() - m_text.data()) + parts->path.size();
        suffix = text.substr(pathEnd);
        text = text.substr(0, pathEnd);
    }
    // Behind an authority, the path must start with its own "/": the one that
    // ends "scheme://" belongs to the authority, and without another the new
    // component would be read as the host.
    const bool emptyPathBehindAuthority = parts && parts->authority && parts->path.empty();
    if (text.empty() || text.back() != '/' || emptyPathBehindAuthority)
        text += '/';
    // Without '/' in the set, a slash inside component is written "%2F" and cannot start another
    // segment.
    std::string allowedInSegment(URLEncoding::kPathAllowed);
    allowedInSegment.erase(allowedInSegment.find('/'), 1);
    text += URLEncoding::percentEncode(component, allowedInSegment);
    return URL(text + suffix);
}

// Trailing slashes do not count: "/a/b/" gives "b". The root keeps its single slash and gives "/",
// and an empty path gives an empty string.
std::string URL::lastPathComponent() const {
    std::string p = path();
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    const auto slash = p.rfind('/');
    return slash == std::string::npos || p.size() == 1 ? p : p.substr(slash + 1);
}

} // namespace Foundation
