#pragma once
// Uniform type identifiers: a type is named by a reverse-DNS identifier
// ("public.jpeg") and conforms to the types above it in one fixed table
// (UTType.cpp), transitively and reflexively: public.jpeg conforms to
// public.image, public.data, public.content and public.item. Only the types in
// that table exist; a lookup of anything else gives none.
//
// UTType is a value, cheap to copy, and every call is safe from any thread.
// The typing of content (typeOfFileContent, typeOfDataContent) asks libmagic,
// which answers with a MIME type that is then looked up like typeWithMIMEType.

#include <Foundation/Data.h>
#include <Foundation/URL.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UniformTypeIdentifiers {

class UTType {
public:
    // The declared type with that identifier, compared exactly; none for an
    // identifier the table does not declare.
    static std::optional<UTType> typeWithIdentifier(std::string_view identifier);
    // The first declared type that lists the extension (ASCII case ignored, no
    // leading dot) and conforms to conformingTo; none when there is none.
    static std::optional<UTType> typeWithFilenameExtension(std::string_view filenameExtension);
    static std::optional<UTType> typeWithFilenameExtension(std::string_view filenameExtension,
                                                           const UTType& conformingTo);
    // The first declared type that lists the MIME type; case and parameters
    // ("; charset=...") are ignored.
    static std::optional<UTType> typeWithMIMEType(std::string_view mimeType);

    // Every declared type, in table order.
    static std::vector<UTType> declaredTypes();

    // Abstract types.
    static UTType item();
    static UTType content();
    static UTType data();
    static UTType url();
    static UTType fileURL();
    static UTType image();
    static UTType audiovisualContent();
    static UTType movie();
    static UTType video();
    static UTType audio();
    static UTType font();
    static UTType text();
    // Concrete types.
    static UTType jpeg();
    static UTType png();
    static UTType heic();
    static UTType heif();
    static UTType gif();
    static UTType webP();
    static UTType tiff();
    static UTType mpeg4Movie();
    static UTType quickTimeMovie();
    static UTType avi();
    static UTType mpeg();
    static UTType mp3();
    static UTType mpeg4Audio();
    static UTType wav();
    static UTType aiff();
    static UTType plainText();
    static UTType utf8PlainText();
    static UTType json();
    static UTType pdf();

    std::string identifier() const;
    // True when other is this type or one of its supertypes.
    bool conformsToType(const UTType& other) const;
    bool isSupertypeOfType(const UTType& other) const { return other.isSubtypeOfType(*this); }
    bool isSubtypeOfType(const UTType& other) const {
        return *this != other && conformsToType(other);
    }
    // Every type this one conforms to, itself excepted, in table order.
    std::vector<UTType> supertypes() const;

    std::optional<std::string> preferredFilenameExtension() const;
    std::optional<std::string> preferredMIMEType() const;
    std::vector<std::string> filenameExtensions() const;
    std::vector<std::string> mimeTypes() const;

    bool operator==(const UTType& other) const { return m_index == other.m_index; }

private:
    explicit UTType(std::size_t index) : m_index(index) {}
    static UTType declared(std::string_view identifier);

    std::size_t m_index; // into the declaration table
};

// Types a file by its content (not its name), following symbolic links. None
// for a file that cannot be read, anything but a regular file (a FIFO, which is
// never waited on, a device, a directory), an empty file, and content that libmagic
// cannot tell from arbitrary bytes. A MIME answer that names no declared type
// falls back on the abstract type of its top-level kind (image/*: public.image,
// video/*: public.movie, audio/*: public.audio, font/*: public.font, text/*:
// public.text), so a picture in a format we do not list still counts as one.
std::optional<UTType> typeOfFileContent(const std::string& path);
std::optional<UTType> typeOfFileContent(const Foundation::URL& fileURL);
// The same for bytes in memory.
std::optional<UTType> typeOfDataContent(const Foundation::Data& data);
// The type for a MIME answer of libmagic, with the fallback above.
std::optional<UTType> typeForContentMIMEType(std::string_view mimeType);

} // namespace UniformTypeIdentifiers
