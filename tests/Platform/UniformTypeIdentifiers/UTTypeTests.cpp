/*
 * Checks UTType's table of declared types against literal expectations: which identifiers exist,
 * which types conform to which, and how filename extensions and MIME types lead to a type and
 * back. Some tests sweep declaredTypes() and state rules that must hold for whatever the table
 * contains; the parameterised suites run one check over rows of literals. Conformance rows go
 * through the helper type(), which turns an identifier into a UTType, while the extension and MIME
 * rows call the lookups directly and use a null identifier for an expected miss. The tests share
 * no mutable state, so they can run in any order.
 */
#include <UniformTypeIdentifiers/UTType.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using UniformTypeIdentifiers::UTType;

namespace {

// Resolves an identifier for the conformance rows. A missing one is recorded as a test failure
// here, and the caller still gets a usable type instead of an empty optional.
UTType type(const std::string& identifier) {
    const auto found = UTType::typeWithIdentifier(identifier);
    // This has to be an EXPECT: the ASSERT macros return without a value, which does not compile
    // in a function that returns a UTType.
    EXPECT_TRUE(found) << identifier << " is not declared";
    // The fallback only lets the calling test run on. Its result then means little, but the test
    // has already been marked as failed above.
    return found ? *found : UTType::item();
}

} // namespace

// ---- The table itself ----

TEST(UTTypeTable, EveryIdentifierTheShareIntakeAsksAboutIsDeclared) {
    // The image identifier, then the video, font and audio lists, in the
    // order the intake asks them.
    const std::vector<std::string> asked = {"public.image",
                                            "public.movie",
                                            "public.avi",
                                            "public.mpeg",
                                            "public.mpeg-4",
                                            "com.apple.quicktime-movie",
                                            "public.matroska-video",
                                            "com.adobe.flash-video",
                                            "public.truetype-ttf-font",
                                            "public.opentype-font",
                                            "public.mp3",
                                            "org.xiph.ogg-audio",
                                            "com.apple.m4a-audio",
                                            "com.microsoft.waveform-audio",
                                            "public.aiff-audio",
                                            "public.audio"};
    // EXPECT lets the loop go on after a miss, so one run names each identifier that is absent.
    for (const auto& identifier : asked)
        EXPECT_TRUE(UTType::typeWithIdentifier(identifier)) << identifier;
}

// Conformance is reflexive, but the subtype relation is strict. A type conforms to itself and yet
// is not its own subtype, so code that wants "this type or a narrower one" must ask
// conformsToType.
TEST(UTTypeTable, EveryTypeConformsToItselfAndToItem) {
    for (const UTType& t : UTType::declaredTypes()) {
        // item() is itself in the sweep if declared, and passes because it conforms to itself.
        EXPECT_TRUE(t.conformsToType(t)) << t.identifier();
        EXPECT_TRUE(t.conformsToType(UTType::item())) << t.identifier();
        EXPECT_FALSE(t.isSubtypeOfType(t)) << t.identifier();
    }
}

// The identifier acts as the key of the table: no two entries may share one, and looking it up
// must give back an equal type.
TEST(UTTypeTable, IdentifiersAreUniqueAndRoundTrip) {
    std::set<std::string> seen;
    for (const UTType& t : UTType::declaredTypes()) {
        // insert() returns a pair whose second part is false when the value was already in the
        // set, so a repeated identifier fails at its second appearance and is printed.
        EXPECT_TRUE(seen.insert(t.identifier()).second) << t.identifier();
        // The lookup gives an optional, compared here with a plain UTType. An empty optional
        // equals no value, so a miss fails like a wrong type does, with no dereference.
        EXPECT_EQ(UTType::typeWithIdentifier(t.identifier()), t);
    }
}

TEST(UTTypeTable, ConformanceIsAntisymmetric) {
    // No cycles: two distinct types never conform to each other.
    const auto types = UTType::declaredTypes();
    // Visits each ordered pair, so the cost grows with the square of the table. The a != b test is
    // needed because a type conforms to itself and would otherwise count as a cycle of one.
    for (const UTType& a : types)
        for (const UTType& b : types)
            if (a != b && a.conformsToType(b)) {
                // A cycle of two is reported twice, once from each end, since the loops reach both
                // (a, b) and (b, a).
                EXPECT_FALSE(b.conformsToType(a)) << a.identifier() << " <-> " << b.identifier();
            }
}

// Ties each accessor to a literal identifier. An accessor wired to another declared type, such as
// video() returning the movie type, would still pass the sweeps above and is caught here.
TEST(UTTypeTable, NamedConstantsCarryTheirIdentifiers) {
    // A new accessor on UTType has to be added by hand; nothing here finds it by itself.
    const std::vector<std::pair<UTType, std::string>> cases = {
        {UTType::item(), "public.item"},
        {UTType::content(), "public.content"},
        {UTType::data(), "public.data"},
        {UTType::url(), "public.url"},
        {UTType::fileURL(), "public.file-url"},
        {UTType::image(), "public.image"},
        {UTType::audiovisualContent(), "public.audiovisual-content"},
        {UTType::movie(), "public.movie"},
        {UTType::video(), "public.video"},
        {UTType::audio(), "public.audio"},
        {UTType::font(), "public.font"},
        {UTType::text(), "public.text"},
        {UTType::jpeg(), "public.jpeg"},
        {UTType::png(), "public.png"},
        {UTType::heic(), "public.heic"},
        {UTType::heif(), "public.heif"},
        {UTType::gif(), "com.compuserve.gif"},
        {UTType::webP(), "org.webmproject.webp"},
        {UTType::tiff(), "public.tiff"},
        {UTType::mpeg4Movie(), "public.mpeg-4"},
        {UTType::quickTimeMovie(), "com.apple.quicktime-movie"},
        {UTType::avi(), "public.avi"},
        {UTType::mpeg(), "public.mpeg"},
        {UTType::mp3(), "public.mp3"},
        {UTType::mpeg4Audio(), "public.mpeg-4-audio"},
        {UTType::wav(), "com.microsoft.waveform-audio"},
        {UTType::aiff(), "public.aiff-audio"},
        {UTType::plainText(), "public.plain-text"},
        {UTType::utf8PlainText(), "public.utf8-plain-text"},
        {UTType::json(), "public.json"},
        {UTType::pdf(), "com.adobe.pdf"},
    };
    for (const auto& [t, identifier] : cases)
        EXPECT_EQ(t.identifier(), identifier);
}

// A lookup that finds nothing gives an empty result rather than a fallback such as item(), so
// callers can tell unknown from generic.
TEST(UTTypeTable, UnknownIdentifiersAreNotTypes) {
    EXPECT_FALSE(UTType::typeWithIdentifier(""));
    EXPECT_FALSE(UTType::typeWithIdentifier("com.example.nothing"));
    // Identifiers compare exactly.
    EXPECT_FALSE(UTType::typeWithIdentifier("Public.Image"));
    // Blanks are not trimmed from identifiers. The MIME lookup differs: there " image/png " still
    // finds public.png.
    EXPECT_FALSE(UTType::typeWithIdentifier("public.image "));
}

// ---- Conformance ----

struct ConformanceCase {
    // Becomes the last part of the test's name through the lambda given to
    // INSTANTIATE_TEST_SUITE_P. GoogleTest accepts only letters, digits and underscores there, and
    // names must be unique within the table.
    const char* name;
    // The type being asked about. Direction matters: public.jpeg conforms to public.image, but not
    // the other way round.
    const char* type;
    // The type it is measured against, resolved by type() as well, so both identifiers have to be
    // declared even in rows that expect false.
    const char* to;
    bool conforms;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ConformanceCase. Without it a failing row would be printed as raw bytes, mostly pointer values.
void PrintTo(const ConformanceCase& c, std::ostream* out) {
    *out << c.name;
}

// Carries nothing but the parameter type; TEST_P and INSTANTIATE_TEST_SUITE_P are joined through
// its name.
class UTTypeConformance : public ::testing::TestWithParam<ConformanceCase> {};

TEST_P(UTTypeConformance, FollowsTheTable) {
    const auto& c = GetParam();
    // An undeclared identifier turns into item() here, which can make the comparison succeed by
    // chance. If public.heif-standard were missing, HeicIsHeifStandard would compare heic with
    // item and still get true; the failure recorded inside type() is what shows the gap.
    EXPECT_EQ(type(c.type).conformsToType(type(c.to)), c.conforms) << c.type << " -> " << c.to;
}

// Rows come in contrasting kinds: a near parent (jpeg to image), a distant ancestor (jpeg to
// item), the reverse direction (image to jpeg) and siblings (png to jpeg). Easily confused ones
// are pinned too: heic conforms to public.heif-standard but not to public.heif, and m4a to
// public.mpeg-4-audio but not to the movie type public.mpeg-4. Each row runs as its own test,
// named like Table/UTTypeConformance.FollowsTheTable/JpegIsImage.
INSTANTIATE_TEST_SUITE_P(
    Table, UTTypeConformance,
    ::testing::Values(
        // Images.
        ConformanceCase{"JpegIsImage", "public.jpeg", "public.image", true},
        ConformanceCase{"JpegIsData", "public.jpeg", "public.data", true},
        ConformanceCase{"JpegIsContent", "public.jpeg", "public.content", true},
        ConformanceCase{"JpegIsItem", "public.jpeg", "public.item", true},
        ConformanceCase{"PngIsImage", "public.png", "public.image", true},
        ConformanceCase{"HeicIsImage", "public.heic", "public.image", true},
        ConformanceCase{"HeicIsHeifStandard", "public.heic", "public.heif-standard", true},
        ConformanceCase{"HeicIsNotHeif", "public.heic", "public.heif", false},
        ConformanceCase{"HeifIsImage", "public.heif", "public.image", true},
        ConformanceCase{"GifIsImage", "com.compuserve.gif", "public.image", true},
        ConformanceCase{"WebpIsImage", "org.webmproject.webp", "public.image", true},
        ConformanceCase{"TiffIsImage", "public.tiff", "public.image", true},
        ConformanceCase{"ImageIsNotJpeg", "public.image", "public.jpeg", false},
        ConformanceCase{"ImageIsNotMovie", "public.image", "public.movie", false},
        ConformanceCase{"ImageIsItself", "public.image", "public.image", true},
        ConformanceCase{"PngIsNotJpeg", "public.png", "public.jpeg", false},
        // Movies.
        ConformanceCase{"Mpeg4IsMovie", "public.mpeg-4", "public.movie", true},
        ConformanceCase{"QuickTimeIsMovie", "com.apple.quicktime-movie", "public.movie", true},
        ConformanceCase{"AviIsMovie", "public.avi", "public.movie", true},
        ConformanceCase{"MpegIsMovie", "public.mpeg", "public.movie", true},
        ConformanceCase{"MatroskaIsMovie", "public.matroska-video", "public.movie", true},
        ConformanceCase{"FlashVideoIsMovie", "com.adobe.flash-video", "public.movie", true},
        ConformanceCase{"WebmIsMovie", "org.webmproject.webm", "public.movie", true},
        ConformanceCase{"MovieIsAudiovisual", "public.movie", "public.audiovisual-content", true},
        ConformanceCase{"VideoIsMovie", "public.video", "public.movie", true},
        ConformanceCase{"Mpeg4IsNotAudio", "public.mpeg-4", "public.audio", false},
        ConformanceCase{"Mpeg4IsNotImage", "public.mpeg-4", "public.image", false},
        ConformanceCase{"MovieIsNotMpeg4", "public.movie", "public.mpeg-4", false},
        // Audio.
        ConformanceCase{"Mp3IsAudio", "public.mp3", "public.audio", true},
        ConformanceCase{"OggIsAudio", "org.xiph.ogg-audio", "public.audio", true},
        ConformanceCase{"M4aIsMpeg4Audio", "com.apple.m4a-audio", "public.mpeg-4-audio", true},
        ConformanceCase{"M4aIsAudio", "com.apple.m4a-audio", "public.audio", true},
        ConformanceCase{"M4aIsNotAMovie", "com.apple.m4a-audio", "public.movie", false},
        ConformanceCase{"M4aIsNotMpeg4Movie", "com.apple.m4a-audio", "public.mpeg-4", false},
        ConformanceCase{"WaveIsAudio", "com.microsoft.waveform-audio", "public.audio", true},
        ConformanceCase{"AiffIsAudio", "public.aiff-audio", "public.audio", true},
        ConformanceCase{"AudioIsAudiovisual", "public.audio", "public.audiovisual-content", true},
        ConformanceCase{"AudioIsNotMovie", "public.audio", "public.movie", false},
        ConformanceCase{"Mp3IsNotMovie", "public.mp3", "public.movie", false},
        ConformanceCase{"Mp3IsNotWave", "public.mp3", "com.microsoft.waveform-audio", false},
        // Fonts.
        ConformanceCase{"TrueTypeIsFont", "public.truetype-ttf-font", "public.font", true},
        ConformanceCase{"OpenTypeIsFont", "public.opentype-font", "public.font", true},
        ConformanceCase{"TrueTypeIsNotOpenType", "public.truetype-ttf-font", "public.opentype-font",
                        false},
        ConformanceCase{"FontIsData", "public.font", "public.data", true},
        ConformanceCase{"FontIsNotAudio", "public.opentype-font", "public.audio", false},
        // Text.
        ConformanceCase{"PlainTextIsText", "public.plain-text", "public.text", true},
        ConformanceCase{"Utf8IsPlainText", "public.utf8-plain-text", "public.plain-text", true},
        ConformanceCase{"Utf8IsText", "public.utf8-plain-text", "public.text", true},
        ConformanceCase{"TextIsNotImage", "public.plain-text", "public.image", false},
        ConformanceCase{"TextIsNotPlainText", "public.text", "public.plain-text", false},
        // Roots.
        ConformanceCase{"ContentIsNotData", "public.content", "public.data", false},
        ConformanceCase{"ItemIsNotData", "public.item", "public.data", false},
        ConformanceCase{"FileUrlIsUrl", "public.file-url", "public.url", true},
        ConformanceCase{"UrlIsNotContent", "public.url", "public.content", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Subtype and supertype are the same strict relation read from its two ends, so the first two
// checks must agree and the third must be false.
TEST(UTTypeRelations, SubAndSupertypes) {
    EXPECT_TRUE(UTType::jpeg().isSubtypeOfType(UTType::image()));
    EXPECT_TRUE(UTType::image().isSupertypeOfType(UTType::jpeg()));
    EXPECT_FALSE(UTType::image().isSubtypeOfType(UTType::jpeg()));

    // Collected as identifiers so that a mismatch prints readable names.
    std::vector<std::string> supertypes;
    for (const UTType& t : UTType::jpeg().supertypes())
        supertypes.push_back(t.identifier());
    // Vector equality makes the order part of the expectation: item, content, data, then image.
    // The list reaches past the direct parent and leaves out jpeg itself. The parentheses around
    // the braced vector keep the preprocessor from splitting the macro's arguments at its commas.
    EXPECT_EQ(supertypes, (std::vector<std::string>{"public.item", "public.content", "public.data",
                                                    "public.image"}));
    // item() has nothing above it, and since a type is not in its own list, the list is empty.
    EXPECT_TRUE(UTType::item().supertypes().empty());
}

// ---- Filename extensions ----

struct ExtensionCase {
    // Used as the test name, which is why the rows for "" and ".jpg" are called Empty and
    // WithLeadingDot: neither text could be a name itself.
    const char* name;
    // Handed to the lookup unchanged, in the letter case written here.
    const char* extension;
    const char* identifier; // null: no type
};
// A separate overload is needed for each parameter type; this one labels failing extension rows by
// name.
void PrintTo(const ExtensionCase& c, std::ostream* out) {
    *out << c.name;
}

// Shares its name with plain TESTs further down. They do not collide, because the instantiated
// suite is registered with the prefix Table/.
class UTTypeFilenameExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(UTTypeFilenameExtension, FindsTheType) {
    const auto& c = GetParam();
    const auto found = UTType::typeWithFilenameExtension(c.extension);
    // Expected misses are settled first, since the comparison at the end needs a non-null
    // identifier.
    if (!c.identifier) {
        // The streamed part is evaluated only when the check fails, that is when found holds a
        // type, so the dereference never meets an empty optional.
        EXPECT_FALSE(found) << c.extension << " gave " << found->identifier();
        return;
    }
    // ASSERT leaves the test on a miss, before found is dereferenced below.
    ASSERT_TRUE(found) << c.extension;
    EXPECT_EQ(found->identifier(), c.identifier);
}

// The rows fix three rules of the lookup: letter case is ignored (JPG and JpEg both give
// public.jpeg), several extensions may share a type (mp4 and m4v), and the extension is given
// without its dot, so ".jpg" finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, UTTypeFilenameExtension,
    ::testing::Values(
        ExtensionCase{"jpg", "jpg", "public.jpeg"}, ExtensionCase{"jpeg", "jpeg", "public.jpeg"},
        ExtensionCase{"JPGUpperCase", "JPG", "public.jpeg"},
        ExtensionCase{"JpEgMixedCase", "JpEg", "public.jpeg"},
        ExtensionCase{"png", "png", "public.png"}, ExtensionCase{"heic", "heic", "public.heic"},
        ExtensionCase{"HEIC", "HEIC", "public.heic"}, ExtensionCase{"heif", "heif", "public.heif"},
        ExtensionCase{"gif", "gif", "com.compuserve.gif"},
        ExtensionCase{"webp", "webp", "org.webmproject.webp"},
        ExtensionCase{"tif", "tif", "public.tiff"}, ExtensionCase{"tiff", "tiff", "public.tiff"},
        ExtensionCase{"mp4", "mp4", "public.mpeg-4"}, ExtensionCase{"m4v", "m4v", "public.mpeg-4"},
        ExtensionCase{"mov", "mov", "com.apple.quicktime-movie"},
        ExtensionCase{"MOV", "MOV", "com.apple.quicktime-movie"},
        ExtensionCase{"avi", "avi", "public.avi"}, ExtensionCase{"mpg", "mpg", "public.mpeg"},
        ExtensionCase{"mpeg", "mpeg", "public.mpeg"},
        ExtensionCase{"mkv", "mkv", "public.matroska-video"},
        ExtensionCase{"flv", "flv", "com.adobe.flash-video"},
        ExtensionCase{"mp3", "mp3", "public.mp3"},
        ExtensionCase{"ogg", "ogg", "org.xiph.ogg-audio"},
        ExtensionCase{"oga", "oga", "org.xiph.ogg-audio"},
        ExtensionCase{"m4a", "m4a", "com.apple.m4a-audio"},
        ExtensionCase{"wav", "wav", "com.microsoft.waveform-audio"},
        ExtensionCase{"aif", "aif", "public.aiff-audio"},
        ExtensionCase{"aiff", "aiff", "public.aiff-audio"},
        ExtensionCase{"ttf", "ttf", "public.truetype-ttf-font"},
        ExtensionCase{"otf", "otf", "public.opentype-font"},
        ExtensionCase{"txt", "txt", "public.plain-text"}, ExtensionCase{"Empty", "", nullptr},
        ExtensionCase{"WithLeadingDot", ".jpg", nullptr}, ExtensionCase{"Unknown", "xyz", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The second argument is a condition on the result, not a hint. png asked for as a movie gives
// nothing, although the extension is known.
TEST(UTTypeFilenameExtension, ConformingToNarrowsTheAnswer) {
    EXPECT_EQ(UTType::typeWithFilenameExtension("png", UTType::image()), UTType::png());
    EXPECT_FALSE(UTType::typeWithFilenameExtension("png", UTType::movie()));
    EXPECT_FALSE(UTType::typeWithFilenameExtension("mp3", UTType::movie()));
}

// Where a type has several extensions, one is preferred: m4v also finds public.mpeg-4, yet that
// type answers mp4.
TEST(UTTypeFilenameExtension, PreferredExtensions) {
    EXPECT_EQ(UTType::jpeg().preferredFilenameExtension(), "jpeg");
    EXPECT_EQ(UTType::png().preferredFilenameExtension(), "png");
    EXPECT_EQ(UTType::aiff().preferredFilenameExtension(), "aiff");
    EXPECT_EQ(UTType::tiff().preferredFilenameExtension(), "tiff");
    EXPECT_EQ(UTType::mpeg4Movie().preferredFilenameExtension(), "mp4");
    // An abstract type such as image has no extension of its own, so the result is empty; callers
    // must be ready for that.
    EXPECT_FALSE(UTType::image().preferredFilenameExtension());
    // The order counts here as well, and the preferred extension "jpeg" stands first.
    EXPECT_EQ(UTType::jpeg().filenameExtensions(),
              (std::vector<std::string>{"jpeg", "jpg", "jpe"}));
}

// Guards against two types claiming one extension. If another type won the lookup for "tiff", say,
// a file named after public.tiff's preferred extension would come back as something else.
TEST(UTTypeFilenameExtension, EveryConcreteTypesPreferredExtensionLeadsBackToIt) {
    for (const UTType& t : UTType::declaredTypes()) {
        const auto extension = t.preferredFilenameExtension();
        // Types without a preferred extension have nothing to look up and are skipped.
        if (extension) {
            EXPECT_EQ(UTType::typeWithFilenameExtension(*extension), t) << *extension;
        }
    }
}

// ---- MIME types ----

struct MIMECase {
    const char* name;
    // May hold parameters, capitals or surrounding blanks; the lookup is expected to cope with
    // them.
    const char* mimeType;
    const char* identifier; // null: no type
};
// Labels failing MIME rows by their name, as the overloads above do for their own types.
void PrintTo(const MIMECase& c, std::ostream* out) {
    *out << c.name;
}

class UTTypeMIMEType : public ::testing::TestWithParam<MIMECase> {};

TEST_P(UTTypeMIMEType, FindsTheType) {
    const auto& c = GetParam();
    const auto found = UTType::typeWithMIMEType(c.mimeType);
    // A null identifier marks a MIME type that must stay unknown; returning here keeps it out of
    // the comparison below.
    if (!c.identifier) {
        EXPECT_FALSE(found) << c.mimeType << " gave " << found->identifier();
        return;
    }
    ASSERT_TRUE(found) << c.mimeType;
    EXPECT_EQ(found->identifier(), c.identifier);
}

// Matching ignores case, surrounding blanks and whatever follows a semicolon. Dropping the
// parameters has a visible effect: "text/plain;charset=utf-8" gives public.plain-text, not
// public.utf8-plain-text. Aliases share a type (audio/wav and audio/x-wav), while the similar
// audio/mp4 and audio/x-m4a lead to different ones. application/octet-stream has no type at all,
// rather than public.data.
INSTANTIATE_TEST_SUITE_P(
    Table, UTTypeMIMEType,
    ::testing::Values(MIMECase{"ImageJpeg", "image/jpeg", "public.jpeg"},
                      MIMECase{"ImageJpegUpperCase", "IMAGE/JPEG", "public.jpeg"},
                      MIMECase{"WithParameters", "image/png; charset=binary", "public.png"},
                      MIMECase{"WithSpaces", " image/png ", "public.png"},
                      MIMECase{"ImageHeic", "image/heic", "public.heic"},
                      MIMECase{"ImageHeif", "image/heif", "public.heif"},
                      MIMECase{"ImageGif", "image/gif", "com.compuserve.gif"},
                      MIMECase{"ImageWebp", "image/webp", "org.webmproject.webp"},
                      MIMECase{"ImageTiff", "image/tiff", "public.tiff"},
                      MIMECase{"VideoMp4", "video/mp4", "public.mpeg-4"},
                      MIMECase{"VideoM4v", "video/x-m4v", "public.mpeg-4"},
                      MIMECase{"VideoQuickTime", "video/quicktime", "com.apple.quicktime-movie"},
                      MIMECase{"VideoAvi", "video/x-msvideo", "public.avi"},
                      MIMECase{"VideoMpeg", "video/mpeg", "public.mpeg"},
                      MIMECase{"VideoMatroska", "video/x-matroska", "public.matroska-video"},
                      MIMECase{"VideoWebm", "video/webm", "org.webmproject.webm"},
                      MIMECase{"VideoFlash", "video/x-flv", "com.adobe.flash-video"},
                      MIMECase{"AudioMpeg", "audio/mpeg", "public.mp3"},
                      MIMECase{"AudioOgg", "audio/ogg", "org.xiph.ogg-audio"},
                      MIMECase{"AudioM4a", "audio/x-m4a", "com.apple.m4a-audio"},
                      MIMECase{"AudioMp4", "audio/mp4", "public.mpeg-4-audio"},
                      MIMECase{"AudioWav", "audio/x-wav", "com.microsoft.waveform-audio"},
                      MIMECase{"AudioWave", "audio/wav", "com.microsoft.waveform-audio"},
                      MIMECase{"AudioAiff", "audio/x-aiff", "public.aiff-audio"},
                      MIMECase{"FontSfnt", "font/sfnt", "public.truetype-ttf-font"},
                      MIMECase{"FontTtf", "font/ttf", "public.truetype-ttf-font"},
                      MIMECase{"ApplicationFontSfnt", "application/font-sfnt",
                               "public.truetype-ttf-font"},
                      MIMECase{"FontOtf", "font/otf", "public.opentype-font"},
                      MIMECase{"MsOpenType", "application/vnd.ms-opentype", "public.opentype-font"},
                      MIMECase{"TextPlain", "text/plain", "public.plain-text"},
                      MIMECase{"TextPlainUtf8", "text/plain;charset=utf-8", "public.plain-text"},
                      MIMECase{"Json", "application/json", "public.json"},
                      MIMECase{"Pdf", "application/pdf", "com.adobe.pdf"},
                      MIMECase{"OctetStream", "application/octet-stream", nullptr},
                      MIMECase{"UnknownImage", "image/x-portable-pixmap", nullptr},
                      MIMECase{"Empty", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UTTypeMIMEType, PreferredMIMETypes) {
    EXPECT_EQ(UTType::jpeg().preferredMIMEType(), "image/jpeg");
    // Both audio/wav and audio/x-wav are accepted on the way in, but only this one is given out.
    EXPECT_EQ(UTType::wav().preferredMIMEType(), "audio/wav");
    EXPECT_EQ(UTType::mpeg4Movie().preferredMIMEType(), "video/mp4");
    EXPECT_FALSE(UTType::movie().preferredMIMEType());
}

// The MIME counterpart of the extension round trip: a preferred MIME type must not be captured by
// another entry. Types that have none are passed over.
TEST(UTTypeMIMEType, EveryPreferredMIMETypeLeadsBackToItsType) {
    for (const UTType& t : UTType::declaredTypes()) {
        const auto mimeType = t.preferredMIMEType();
        if (mimeType) {
            EXPECT_EQ(UTType::typeWithMIMEType(*mimeType), t) << *mimeType;
        }
    }
}
