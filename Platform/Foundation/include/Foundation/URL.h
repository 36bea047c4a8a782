#pragma once
// A URL as a value: either a file URL made from a path or any URL parsed from
// text that is a valid URI reference (RFC 3986). The text is kept as given;
// the parts are read from it on demand.

#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

class URL {
public:
    // A file URL for an absolute or relative path; the path is percent-encoded
    // into the URL's text.
    static URL fileURLWithPath(std::string_view path);
    // None for text that is empty or not a valid URI reference.
    static std::optional<URL> URLWithString(std::string_view text);

    const std::string& absoluteString() const { return m_text; }
    std::optional<std::string> scheme() const;
    std::optional<std::string> host() const;
    // The path, percent-decoded (for a file URL: the file system path).
    std::string path() const;
    std::optional<std::string> query() const;
    bool isFileURL() const;

    // A URL whose path has one more component; a file URL keeps being one.
    URL URLByAppendingPathComponent(std::string_view component) const;
    std::string lastPathComponent() const;

    bool operator==(const URL&) const = default;

private:
    explicit URL(std::string text) : m_text(std::move(text)) {}
    std::string m_text;
};

// Percent-encoding helpers shared by URL and URLComponents.
namespace URLEncoding {
// Encodes every byte of text that is not in allowed (ASCII only) as %XX with
// upper-case hex digits; non-ASCII text is encoded byte by byte as UTF-8.
std::string percentEncode(std::string_view text, std::string_view allowed);
// None when text holds a malformed escape.
std::optional<std::string> percentDecode(std::string_view text);
// RFC 3986 character classes.
extern const std::string_view kUnreserved;
extern const std::string_view kSubDelims;
extern const std::string_view kPathAllowed;
extern const std::string_view kQueryAllowed;
} // namespace URLEncoding

} // namespace Foundation
