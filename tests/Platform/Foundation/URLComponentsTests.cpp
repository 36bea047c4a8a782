/*
 * Checks how separately set URL parts are joined into text. Query items must keep their order and
 * have their special characters percent-encoded, while parts that cannot form a URL must give no
 * URL. The character set behind the encoding is also tested directly, because it allows more than
 * a query value may hold.
 */
#include <Foundation/CharacterSet.h>
#include <Foundation/URLComponents.h>
#include <gtest/gtest.h>

using Foundation::URLComponents;
using Foundation::URLQueryItem;

namespace {
URLComponents shareComponents(std::vector<URLQueryItem> items) {
    URLComponents components;
    components.scheme = "morvi";
    components.host = "share";
    components.queryItems = std::move(items);
    return components;
}
} // namespace

TEST(URLComponents, KeepsQueryItemsInOrder) {
    const auto url = shareComponents({{"action", "collage"}, {"count", "12"}}).url();
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(), "morvi://share?action=collage&count=12");
}

TEST(URLComponents, EncodesWhatWouldBreakTheQuery) {
    struct Case {
        std::string value;
        // An unencoded & or = inside a value would split it into further items, so x&y=z becomes
        // x%26y%3Dz. A slash, question mark, colon or at sign is legal in a query and stays. The
        // letter ü is two bytes in UTF-8 and so gives two escapes.
        std::string encoded;
    } cases[] = {
        {"a b", "a%20b"}, {"x&y=z", "x%26y%3Dz"},     {"#frag", "%23frag"}, {"100%", "100%25"},
        {"ü", "%C3%BC"},  {"a/b?c:d@e", "a/b?c:d@e"}, {"-1", "-1"},
    };
    for (const Case& c : cases) {
        const auto url = shareComponents({{"action", c.value}}).url();
        ASSERT_TRUE(url) << c.value;
        EXPECT_EQ(url->absoluteString(), "morvi://share?action=" + c.encoded) << c.value;
    }
}

TEST(URLComponents, YieldsNoURLForImpossibleParts) {
    URLComponents badScheme = shareComponents({});
    // A scheme has to begin with a letter.
    badScheme.scheme = "1morvi";
    EXPECT_FALSE(badScheme.url());

    URLComponents relativePathBehindHost = shareComponents({});
    // Joined as they stand, host and path would read as the single host "sharerelative".
    relativePathBehindHost.path = "relative";
    EXPECT_FALSE(relativePathBehindHost.url());

    EXPECT_FALSE(URLComponents().url());
}

TEST(PercentEncoding, TheQuerySetKeepsWhatAQueryAllows) {
    struct Case {
        std::string text;
        // No value means that the text is not well-formed UTF-8 and is refused as a whole, not
        // encoded in part.
        std::optional<std::string> encoded;
    } cases[] = {
        {"ABC-123/L0/001", "ABC-123/L0/001"},
        {"a b#c", "a%20b%23c"},
        {"x&y=z+w", "x&y=z+w"},
        {"~._!$'()*,;:@?", "~._!$'()*,;:@?"},
        {"фото", "%D1%84%D0%BE%D1%82%D0%BE"},
        {"%", "%25"},
        {std::string("\xC3\x28", 2), std::nullopt},     // a broken sequence
        {std::string("\xED\xA0\x80", 3), std::nullopt}, // a surrogate
        {std::string("\xC0\xAF", 2), std::nullopt},     // an overlong slash
    };
    // Here & and = pass through, because they are legal in a query as such. Encoding them inside
    // an item's value, as tested above, takes more than this set.
    for (const Case& c : cases)
        EXPECT_EQ(
            Foundation::addingPercentEncoding(c.text, Foundation::CharacterSet::urlQueryAllowed()),
            c.encoded)
            << c.text;
}

TEST(URLComponents, APathAloneNeverReadsAsAHostOrAScheme) {
    URLComponents colon;
    // Left alone, the text before the colon would read as the scheme "b". Escaping the colon
    // prevents that, and path() still returns the original.
    colon.path = "b:c/d";
    const auto url = colon.url();
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(), "b%3Ac/d");
    EXPECT_EQ(url->path(), "b:c/d");
    EXPECT_FALSE(url->scheme());

    URLComponents doubleSlash;
    // Two leading slashes would turn "host" into the URL's host, so no URL is made.
    doubleSlash.path = "//host/x";
    EXPECT_FALSE(doubleSlash.url());
}
