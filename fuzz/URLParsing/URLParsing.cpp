// URLs as links and shared text bring them, and the URLs we build ourselves.
// The input is cut at NUL bytes: the text to parse, a path component to
// append, a path for URLComponents, then query item names and values in
// pairs (a last name alone has no value).
//
// What must hold: a URL that parses keeps its text and stays parseable when a
// component is appended; URLComponents with a valid scheme and a host gives a
// URL for any path and query items; percent-encoding writes only the allowed
// characters and escapes, and decodes back to its input.

#include "../FuzzInput.h"

#include <Foundation/CharacterSet.h>
#include <Foundation/URL.h>
#include <Foundation/URLComponents.h>
#include <string>

namespace {

const std::string& part(const std::vector<std::string>& parts, std::size_t index) {
    static const std::string kEmpty;
    return index < parts.size() ? parts[index] : kEmpty;
}

void checkParsed(const std::string& text, const std::string& component) {
    const auto url = Foundation::URL::URLWithString(text);
    if (!url)
        return;
    MORVI_FUZZ_CHECK(url->absoluteString() == text);
    (void)url->scheme();
    (void)url->host();
    (void)url->query();
    (void)url->isFileURL();
    (void)url->lastPathComponent();
    const std::string path = url->path();

    const auto appended = url->URLByAppendingPathComponent(component);
    MORVI_FUZZ_CHECK(Foundation::URL::URLWithString(appended.absoluteString()).has_value());
    MORVI_FUZZ_CHECK(appended.scheme() == url->scheme());
    MORVI_FUZZ_CHECK(appended.query() == url->query());
    (void)appended.lastPathComponent();
    (void)path;
}

void checkComponents(const std::vector<std::string>& parts) {
    std::vector<Foundation::URLQueryItem> items;
    for (std::size_t i = 3; i < parts.size(); i += 2) {
        Foundation::URLQueryItem item{parts[i], std::nullopt};
        if (i + 1 < parts.size())
            item.value = parts[i + 1];
        items.push_back(std::move(item));
    }

    Foundation::URLComponents withHost;
    withHost.scheme = "https";
    withHost.host = part(parts, 1);
    withHost.path = "/" + part(parts, 2);
    withHost.queryItems = items;
    const auto url = withHost.url();
    MORVI_FUZZ_CHECK(url.has_value());
    MORVI_FUZZ_CHECK(url->path() == withHost.path);
    MORVI_FUZZ_CHECK(url->scheme() == withHost.scheme);

    // No scheme and no host: only the path and the query make the text, and
    // only a path that would read as a host is refused.
    Foundation::URLComponents bare;
    bare.path = part(parts, 2);
    bare.queryItems = items;
    if ((!bare.path.empty() || !items.empty()) && !bare.path.starts_with("//")) {
        const auto bareURL = bare.url();
        MORVI_FUZZ_CHECK(bareURL.has_value());
        MORVI_FUZZ_CHECK(!bareURL->scheme().has_value());
        MORVI_FUZZ_CHECK(bareURL->path() == bare.path);
    }
}

void checkPercentEncoding(const std::string& text) {
    const auto allowed = Foundation::CharacterSet::urlQueryAllowed();
    const auto encoded = Foundation::addingPercentEncoding(text, allowed);
    if (!encoded)
        return;
    for (const char c : *encoded)
        MORVI_FUZZ_CHECK(c == '%' || allowed.contains(c));
    MORVI_FUZZ_CHECK(Foundation::URLEncoding::percentDecode(*encoded) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = MorviFuzz::splitAtNul(data, size);
    checkParsed(parts[0], part(parts, 1));
    checkComponents(parts);
    checkPercentEncoding(parts[0]);
    return 0;
}
