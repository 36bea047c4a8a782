/*
 * Answers type lookups from one static table, in which a type is just its row number. The first
 * call that needs the index builds it from the table: three hash maps that turn an identifier,
 * extension or MIME type into rows, and a matrix that says which row conforms to which. Lookups
 * wrap the row they find in a UTType, whose methods then read the table or the matrix by that row.
 * Unknown input yields nullopt, whereas a mistake in the table itself ends the process.
 */
#include <UniformTypeIdentifiers/UTType.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace UniformTypeIdentifiers {

namespace {

// One row of the table. The views point at string literals, so they stay valid for the whole run
// and can be used as map keys without copying.
struct Declaration {
    std::string_view identifier;
    // Direct parents only. Index works out the more distant ancestors, so public.jpeg lists
    // public.image and gets public.data from there.
    std::vector<std::string_view> conformsTo;
    std::vector<std::string_view> filenameExtensions; // the first is the preferred one
    std::vector<std::string_view> mimeTypes;          // the first is the preferred one
};

// The one table of types. A type's parents must be declared above it. Where two
// types list one extension or MIME type, the one declared first answers the
// lookup, so put the usual meaning first.
//
// Two deliberate departures from the platform's own declarations:
// - public.mpeg-4-audio conforms to public.audio only. The platform also files
//   it under public.mpeg-4, which makes an M4A file a movie; the share intake
//   asks for movies before audio and would store a song as the shared video.
// - public.matroska-video and com.adobe.flash-video are the names the share
//   intake asks for, whatever other systems call them.
const std::vector<Declaration>& table() {
    // One type a line reads better than the formatter's wrapping.
    // clang-format off
    static const std::vector<Declaration> kTable = {
        {"public.item", {}, {}, {}},
        {"public.content", {"public.item"}, {}, {}},
        {"public.data", {"public.item"}, {}, {}},
        {"public.url", {"public.data"}, {}, {}},
        {"public.file-url", {"public.url"}, {}, {}},

        {"public.image", {"public.data", "public.content"}, {}, {}},
        {"public.jpeg", {"public.image"}, {"jpeg", "jpg", "jpe"}, {"image/jpeg", "image/jpg", "image/pjpeg"}},
        {"public.png", {"public.image"}, {"png"}, {"image/png", "image/x-png", "image/apng"}},
        {"public.heif-standard", {"public.image"}, {}, {}},
        {"public.heic", {"public.heif-standard"}, {"heic"}, {"image/heic"}},
        {"public.heif", {"public.heif-standard"}, {"heif", "hif"}, {"image/heif"}},
        {"public.avif", {"public.image"}, {"avif"}, {"image/avif"}},
        {"com.compuserve.gif", {"public.image"}, {"gif"}, {"image/gif"}},
        {"org.webmproject.webp", {"public.image"}, {"webp"}, {"image/webp"}},
        {"public.tiff", {"public.image"}, {"tiff", "tif"}, {"image/tiff", "image/tiff-fx"}},
        {"com.microsoft.bmp", {"public.image"}, {"bmp", "dib"}, {"image/bmp", "image/x-bmp", "image/x-ms-bmp"}},

        {"public.audiovisual-content", {"public.data", "public.content"}, {}, {}},
        {"public.movie", {"public.audiovisual-content"}, {}, {}},
        {"public.video", {"public.movie"}, {}, {}},
        {"public.mpeg-4", {"public.movie"}, {"mp4", "mpeg4", "m4v"}, {"video/mp4", "video/mp4v", "video/x-m4v"}},
        {"com.apple.quicktime-movie", {"public.movie"}, {"mov", "qt"}, {"video/quicktime"}},
        {"public.avi", {"public.movie"}, {"avi", "vfw"}, {"video/avi", "video/msvideo", "video/x-msvideo"}},
        {"public.mpeg", {"public.movie"}, {"mpg", "mpeg", "mpe", "m75", "m15"}, {"video/mpeg", "video/mpg", "video/x-mpeg", "video/x-mpg"}},
        {"public.matroska-video", {"public.movie"}, {"mkv"}, {"video/x-matroska", "video/matroska"}},
        {"org.webmproject.webm", {"public.movie"}, {"webm"}, {"video/webm"}},
        {"com.adobe.flash-video", {"public.movie"}, {"flv"}, {"video/x-flv", "video/flv"}},

        {"public.audio", {"public.audiovisual-content"}, {}, {}},
        {"public.mp3", {"public.audio"}, {"mp3"}, {"audio/mpeg", "audio/mpeg3", "audio/mp3", "audio/x-mpeg-3", "audio/x-mp3"}},
        {"org.xiph.ogg-audio", {"public.audio"}, {"ogg", "oga"}, {"audio/ogg", "audio/x-ogg", "audio/vorbis"}},
        {"org.xiph.flac", {"public.audio"}, {"flac"}, {"audio/flac", "audio/x-flac"}},
        {"public.mpeg-4-audio", {"public.audio"}, {}, {"audio/mp4"}},
        {"com.apple.m4a-audio", {"public.mpeg-4-audio"}, {"m4a"}, {"audio/x-m4a", "audio/m4a"}},
        {"com.microsoft.waveform-audio", {"public.audio"}, {"wav", "wave"}, {"audio/wav", "audio/x-wav", "audio/wave", "audio/vnd.wave"}},
        {"public.aiff-audio", {"public.audio"}, {"aiff", "aif"}, {"audio/aiff", "audio/x-aiff"}},

        {"public.font", {"public.data", "public.content"}, {}, {}},
        // libmagic calls a TrueType file font/sfnt and an OpenType (CFF) one
        // application/vnd.ms-opentype; other versions say font/ttf and font/otf.
        {"public.truetype-ttf-font", {"public.font"}, {"ttf"}, {"font/ttf", "font/sfnt", "application/x-font-ttf", "application/x-font-truetype", "application/font-sfnt"}},
        {"public.opentype-font", {"public.font"}, {"otf"}, {"font/otf", "application/vnd.ms-opentype", "application/x-font-otf", "application/x-font-opentype", "application/font-otf"}},

        {"public.text", {"public.data", "public.content"}, {}, {}},
        {"public.plain-text", {"public.text"}, {"txt", "text"}, {"text/plain"}},
        {"public.utf8-plain-text", {"public.plain-text"}, {}, {}},
        {"public.json", {"public.text"}, {"json"}, {"application/json", "text/json"}},

        {"com.adobe.pdf", {"public.data", "public.content"}, {"pdf"}, {"application/pdf"}},
    };
    // clang-format on
    return kTable;
}

// Changes only A to Z and leaves other bytes alone, so the result doesn't depend on the locale.
// Index keys and queries both pass through here; if only one side did, "JPG" would miss "jpg".
std::string lowercased(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// Ends the process, so callers may go on as if the check had passed. A string_view need not end in
// a null byte, hence the explicit lengths in the format.
[[noreturn]] void tableIsBroken(std::string_view what, std::string_view identifier) {
    std::fprintf(stderr, "UniformTypeIdentifiers: %.*s: %.*s\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(identifier.size()), identifier.data());
    std::abort();
}

// What the lookups read, built from the table once.
struct Index {
    // Keys are kept as declared, not lowercased, which makes identifier lookups case-sensitive.
    std::unordered_map<std::string_view, std::size_t> byIdentifier;
    // Holds a list of rows, because the first type with an extension may not conform to what the
    // caller asked for and a later one might.
    std::unordered_map<std::string, std::vector<std::size_t>> byExtension; // in table order
    // One row is enough here, as MIME lookups take no conformance filter.
    std::unordered_map<std::string, std::size_t> byMIMEType;
    // conforms[a][b]: type a conforms to type b (the transitive, reflexive closure).
    std::vector<std::vector<bool>> conforms;

    // Makes one pass in table order. Each row relies on the finished rows above it, so the loop
    // can't be reordered or split between threads as it stands.
    Index() {
        const auto& types = table();
        conforms.assign(types.size(), std::vector<bool>(types.size(), false));
        for (std::size_t i = 0; i < types.size(); ++i) {
            const Declaration& type = types[i];
            // emplace leaves an existing key alone and reports false, which is how a repeated
            // identifier is caught.
            if (!byIdentifier.emplace(type.identifier, i).second)
                tableIsBroken("declared twice", type.identifier);
            conforms[i][i] = true;
            // Parents come first, so their closure is complete already.
            for (std::string_view parent : type.conformsTo) {
                // Only this row and those above are in the map yet, so a parent declared further
                // down is not found and aborts.
                const auto found = byIdentifier.find(parent);
                if (found == byIdentifier.end())
                    tableIsBroken("parent not declared above its child", parent);
                // Merges the parent's whole row into this one. For public.jpeg (row 6) the parent
                // public.image (row 5) already has 0, 1, 2 and 5 set, so row 6 ends with 0, 1, 2,
                // 5 and 6. With several parents the result is the union.
                for (std::size_t j = 0; j < types.size(); ++j)
                    if (conforms[found->second][j])
                        conforms[i][j] = true;
            }
            for (std::string_view extension : type.filenameExtensions)
                byExtension[lowercased(extension)].push_back(i);
            // emplace keeps the earlier row when a MIME type is listed again, which gives the
            // first declaration its priority.
            for (std::string_view mimeType : type.mimeTypes)
                byMIMEType.emplace(lowercased(mimeType), i);
        }
    }
};

// The local static is built on the first call, and the language makes concurrent first callers
// wait until it is complete. Afterwards it is only read, so no lock is needed.
const Index& theIndex() {
    static const Index kIndex;
    return kIndex;
}

} // namespace

std::optional<UTType> UTType::typeWithIdentifier(std::string_view identifier) {
    const auto& index = theIndex();
    const auto found = index.byIdentifier.find(identifier);
    if (found == index.byIdentifier.end())
        return std::nullopt;
    return UTType(found->second);
}

// Filtering by public.data rejects nothing in the present table, since each type that lists an
// extension conforms to it. A new type with an extension but without that ancestor would be found
// only through the other overload.
std::optional<UTType> UTType::typeWithFilenameExtension(std::string_view filenameExtension) {
    return typeWithFilenameExtension(filenameExtension, data());
}

std::optional<UTType> UTType::typeWithFilenameExtension(std::string_view filenameExtension,
                                                        const UTType& conformingTo) {
    const auto& index = theIndex();
    const auto found = index.byExtension.find(lowercased(filenameExtension));
    if (found == index.byExtension.end())
        return std::nullopt;
    // Rows were added in table order, so the first one that conforms wins. "mp3" with public.image
    // finds its candidate but fails the test, and the result is nullopt. The dot is not stripped,
    // so ".mp3" finds no candidate at all.
    for (std::size_t candidate : found->second)
        if (index.conforms[candidate][conformingTo.m_index])
            return UTType(candidate);
    return std::nullopt;
}

// Without a semicolon, find gives npos and substr keeps the whole text. Trimming comes after the
// cut, because the cut can expose a blank: the example below becomes "Image/JPEG " first, then
// "Image/JPEG", then the key "image/jpeg".
std::optional<UTType> UTType::typeWithMIMEType(std::string_view mimeType) {
    // "Image/JPEG ; charset=binary" names image/jpeg.
    mimeType = mimeType.substr(0, mimeType.find(';'));
    while (!mimeType.empty() && (mimeType.front() == ' ' || mimeType.front() == '\t'))
        mimeType.remove_prefix(1);
    while (!mimeType.empty() && (mimeType.back() == ' ' || mimeType.back() == '\t'))
        mimeType.remove_suffix(1);
    const auto& index = theIndex();
    const auto found = index.byMIMEType.find(lowercased(mimeType));
    if (found == index.byMIMEType.end())
        return std::nullopt;
    return UTType(found->second);
}

// Constructs each value straight from its row number, so this needs the table but not the index.
std::vector<UTType> UTType::declaredTypes() {
    std::vector<UTType> types;
    for (std::size_t i = 0; i < table().size(); ++i)
        types.push_back(UTType(i));
    return types;
}

// Serves the named accessors below. Their strings are matched at run time, so renaming an
// identifier in the table alone still compiles, then aborts when the accessor is called.
UTType UTType::declared(std::string_view identifier) {
    const auto type = typeWithIdentifier(identifier);
    if (!type)
        tableIsBroken("a named type is missing from the table", identifier);
    return *type;
}

UTType UTType::item() {
    return declared("public.item");
}
UTType UTType::content() {
    return declared("public.content");
}
UTType UTType::data() {
    return declared("public.data");
}
UTType UTType::url() {
    return declared("public.url");
}
UTType UTType::fileURL() {
    return declared("public.file-url");
}
UTType UTType::image() {
    return declared("public.image");
}
UTType UTType::audiovisualContent() {
    return declared("public.audiovisual-content");
}
UTType UTType::movie() {
    return declared("public.movie");
}
// A child of public.movie that none of the container formats name as a parent. An MP4 therefore
// conforms to movie() but not to video(); use movie() to accept video files.
UTType UTType::video() {
    return declared("public.video");
}
UTType UTType::audio() {
    return declared("public.audio");
}
UTType UTType::font() {
    return declared("public.font");
}
UTType UTType::text() {
    return declared("public.text");
}
UTType UTType::jpeg() {
    return declared("public.jpeg");
}
UTType UTType::png() {
    return declared("public.png");
}
UTType UTType::heic() {
    return declared("public.heic");
}
// A sibling of heic() under public.heif-standard, so neither conforms to the other.
UTType UTType::heif() {
    return declared("public.heif");
}
UTType UTType::gif() {
    return declared("com.compuserve.gif");
}
UTType UTType::webP() {
    return declared("org.webmproject.webp");
}
UTType UTType::tiff() {
    return declared("public.tiff");
}
UTType UTType::mpeg4Movie() {
    return declared("public.mpeg-4");
}
UTType UTType::quickTimeMovie() {
    return declared("com.apple.quicktime-movie");
}
UTType UTType::avi() {
    return declared("public.avi");
}
UTType UTType::mpeg() {
    return declared("public.mpeg");
}
UTType UTType::mp3() {
    return declared("public.mp3");
}
// Lists a MIME type but no extension: "audio/mp4" resolves to this type, while "m4a" resolves to
// its child com.apple.m4a-audio.
UTType UTType::mpeg4Audio() {
    return declared("public.mpeg-4-audio");
}
UTType UTType::wav() {
    return declared("com.microsoft.waveform-audio");
}
UTType UTType::aiff() {
    return declared("public.aiff-audio");
}
UTType UTType::plainText() {
    return declared("public.plain-text");
}
// Lists no extension or MIME type, so "txt" and "text/plain" resolve to plainText(), its parent.
UTType UTType::utf8PlainText() {
    return declared("public.utf8-plain-text");
}
// Conforms to text() but not to plainText().
UTType UTType::json() {
    return declared("public.json");
}
UTType UTType::pdf() {
    return declared("com.adobe.pdf");
}

std::string UTType::identifier() const {
    return std::string(table()[m_index].identifier);
}

// The row is this type and the column is the other, so the order matters: jpeg() conforms to
// image(), but image() doesn't conform to jpeg().
bool UTType::conformsToType(const UTType& other) const {
    return theIndex().conforms[m_index][other.m_index];
}

// Reads the closure, so distant ancestors are included. For public.jpeg the result is public.item,
// public.content, public.data and public.image.
std::vector<UTType> UTType::supertypes() const {
    std::vector<UTType> result;
    const auto& row = theIndex().conforms[m_index];
    for (std::size_t j = 0; j < row.size(); ++j)
        if (row[j] && j != m_index)
            result.push_back(UTType(j));
    return result;
}

// The order within a table row decides this: public.jpeg gives "jpeg", not "jpg". Abstract types
// such as public.image list none and give nullopt.
std::optional<std::string> UTType::preferredFilenameExtension() const {
    const auto& extensions = table()[m_index].filenameExtensions;
    if (extensions.empty())
        return std::nullopt;
    return std::string(extensions.front());
}

std::optional<std::string> UTType::preferredMIMEType() const {
    const auto& mimeTypes = table()[m_index].mimeTypes;
    if (mimeTypes.empty())
        return std::nullopt;
    return std::string(mimeTypes.front());
}

// The iterator pair builds a string from each view, so the caller owns the copies. A type without
// extensions gives an empty list.
std::vector<std::string> UTType::filenameExtensions() const {
    const auto& extensions = table()[m_index].filenameExtensions;
    return {extensions.begin(), extensions.end()};
}

std::vector<std::string> UTType::mimeTypes() const {
    const auto& mimeTypes = table()[m_index].mimeTypes;
    return {mimeTypes.begin(), mimeTypes.end()};
}

} // namespace UniformTypeIdentifiers
