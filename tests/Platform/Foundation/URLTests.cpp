/*
 * Checks which texts parse as URLs and how their parts are read back, then how file URLs and
 * appended path components are built. The text form is percent-encoded while path() gives decoded
 * text, so several tests compare both.
 */
#include <Foundation/URL.h>
#include <gtest/gtest.h>

using Foundation::URL;

TEST(URL, ParsesCustomSchemeText) {
    const auto url = URL::URLWithString("morvi://share?action=collage&count=2");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "morvi");
    EXPECT_EQ(url->host(), "share");
    // With no slash after the host the path is empty, not "/".
    EXPECT_EQ(url->path(), "");
    EXPECT_EQ(url->query(), "action=collage&count=2");
    EXPECT_EQ(url->absoluteString(), "morvi://share?action=collage&count=2");
    EXPECT_FALSE(url->isFileURL());
}

TEST(URL, RefusesTextThatIsNotAURL) {
    // The text must already be encoded: a space, a raw non-ASCII letter or an escape without two
    // hex digits is refused. So are a second #, an unclosed bracket and a port with a letter in
    // it.
    for (const char* text : {"", "morvi://sh are", "1morvi://x", "a b", "morvi://x?q=%zz",
                             "morvi://x#a#b", "http://[::1", "http://host:12a/", "naïve"})
        EXPECT_FALSE(URL::URLWithString(text)) << text;
}

TEST(URL, AcceptsRelativeReferencesAndIPLiterals) {
    for (const char* text : {"morvi://test", "relative/path", "/abs", "?q", "http://[::1]:8080/x",
                             "mailto:someone@example.com", "morvi://memory?id=A%20B"})
        EXPECT_TRUE(URL::URLWithString(text)) << text;
}

TEST(URL, FileURLsRoundTripTheirPath) {
    const URL url = URL::fileURLWithPath("/tmp/a dir/photo #1.jpg");
    EXPECT_TRUE(url.isFileURL());
    // An unescaped # would begin a fragment and cut the path off after "photo ".
    EXPECT_EQ(url.absoluteString(), "file:///tmp/a%20dir/photo%20%231.jpg");
    EXPECT_EQ(url.path(), "/tmp/a dir/photo #1.jpg");
    EXPECT_EQ(url.lastPathComponent(), "photo #1.jpg");
}

TEST(URL, AppendingAComponentEncodesSlashesInsideIt) {
    const URL container = URL::fileURLWithPath("/c");
    EXPECT_EQ(container.URLByAppendingPathComponent("sharedImage_10.png").path(),
              "/c/sharedImage_10.png");
    // The slash belongs to the name, so it becomes %2F and the name stays one component. Only the
    // encoded text can show this, since a decoded path would look like two components.
    const URL odd = container.URLByAppendingPathComponent("a/b");
    EXPECT_EQ(odd.absoluteString(), "file:///c/a%2Fb");
}

TEST(URL, AppendingToAURLWithoutAPathStartsOne) {
    struct Case {
        const char* base;
        const char* appended;
    } cases[] = {
        {"https://example.com", "https://example.com/x"},
        {"morvi://share?text=a", "morvi://share/x?text=a"},
        {"morvi://", "morvi:///x"},
        {"morvi://share/", "morvi://share/x"},
    };
    for (const Case& c : cases) {
        const auto url = URL::URLWithString(c.base);
        ASSERT_TRUE(url) << c.base;
        const URL appended = url->URLByAppendingPathComponent("x");
        EXPECT_EQ(appended.absoluteString(), c.appended);
        EXPECT_TRUE(URL::URLWithString(appended.absoluteString())) << "still a URL";
    }
}
