// Typing files by their content with libmagic, on real small files made here:
// images encoded by libvips, sounds and containers written byte by byte, and
// fonts from the system.

#include "TemporaryDirectory.h"

#include <UniformTypeIdentifiers/UTType.h>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <vips/vips.h>

using Foundation::Data;
using Foundation::URL;
using TestSupport::TemporaryDirectory;
using UniformTypeIdentifiers::typeForContentMIMEType;
using UniformTypeIdentifiers::typeOfDataContent;
using UniformTypeIdentifiers::typeOfFileContent;
using UniformTypeIdentifiers::UTType;

namespace {

using Bytes = std::string;

// An image of the given format encoded by libvips ("png", "jpg", ...); none
// when this libvips has no saver for it.
std::optional<Bytes> encodedImage(const char* suffix) {
    // libvips must be started before any other call to it. Every test that needs an image comes
    // through here, so the flag makes the start happen once per process, whichever test runs
    // first.
    static std::once_flag started;
    std::call_once(started, [] { VIPS_INIT("UTTypeTests"); });
    // The picture is 8 wide, 6 high, with 3 bands of one byte each, 144 bytes in all. The values
    // rise by 7 and wrap at 256, so byte 36 is 252 and byte 37 is 3.
    std::vector<std::uint8_t> pixels(8 * 6 * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 7);
    // libvips takes its own copy of the pixels, so the image does not depend on the vector's
    // lifetime.
    VipsImage* image =
        vips_image_new_from_memory_copy(pixels.data(), pixels.size(), 8, 6, 3, VIPS_FORMAT_UCHAR);
    void* buffer = nullptr;
    std::size_t length = 0;
    // The suffix, dot included as in ".png", selects the saver. The closing nullptr ends the
    // variadic list of options and cannot be left out.
    const int failed = vips_image_write_to_buffer(image, suffix, &buffer, &length, nullptr);
    g_object_unref(image);
    if (failed) {
        // libvips gathers its messages in a shared error buffer. Emptying it keeps a missing saver
        // from showing up in the text of a later failure.
        vips_error_clear();
        return std::nullopt;
    }
    // Encoded images contain zero bytes, so the length has to be passed along with the pointer.
    Bytes bytes(static_cast<const char*>(buffer), length);
    // The buffer was allocated by libvips and belongs to the caller. It is released with GLib's
    // g_free, and only after the copy above.
    g_free(buffer);
    return bytes;
}

// Highest byte first, as AIFF, ISO media and OpenType want it: 0xAC440000 is written as AC 44 00
// 00.
void putBE32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}
// Lowest byte first, as RIFF wants it: 8000, which is 0x1F40, is written as 40 1F 00 00.
void putLE32(Bytes& out, std::uint32_t v) {
    for (int shift = 0; shift <= 24; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}
void putLE16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void putBE16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v & 0xff));
}

// A RIFF WAVE file of 16 samples of silence, 16-bit mono at 8 kHz.
Bytes wave() {
    // The format chunk's fields add up to 16 bytes. They have to agree with each other: 8000
    // samples a second times 2 bytes a sample gives the 16000 bytes a second, and 2 is also the
    // size of one mono frame.
    Bytes fmt;
    putLE16(fmt, 1); // PCM
    putLE16(fmt, 1);
    putLE32(fmt, 8000);
    putLE32(fmt, 16000);
    putLE16(fmt, 2);
    putLE16(fmt, 16);
    // 16 samples of 2 bytes each.
    const Bytes samples(32, '\0');
    Bytes body = "WAVEfmt ";
    putLE32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt + "data";
    putLE32(body, static_cast<std::uint32_t>(samples.size()));
    body += samples;
    Bytes file = "RIFF";
    // The RIFF size counts what follows the size field, not the eight bytes before that point.
    // Here it is 8 + 4 + 16 + 4 + 4 + 32 = 68, in a file of 76 bytes. Building the body first lets
    // the size be taken from it.
    putLE32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

// An AIFF file of 4 frames of 16-bit mono silence at 44.1 kHz.
Bytes aiff() {
    // The fields are channels, frames, bits per sample and the ten-byte rate, 18 bytes together.
    // The 4 frames must match the 8 bytes of sound put in the SSND chunk below.
    Bytes comm;
    putBE16(comm, 1);
    putBE32(comm, 4);
    putBE16(comm, 16);
    // 44100 as an 80-bit extended float: exponent 16383 + 15, mantissa 44100 << 48.
    putBE16(comm, 16383 + 15);
    // 44100 is 0xAC44, and it lies between 2^15 and 2^16, hence the exponent 15. Shifted to the
    // top of the 64-bit mantissa its highest bit is set, as this format stores the leading one
    // explicitly.
    putBE32(comm, 0xAC440000u);
    putBE32(comm, 0);
    Bytes ssnd;
    // Two zero words, offset and block size, come before the samples and count towards the chunk's
    // size: 8 + 8 = 16 bytes.
    putBE32(ssnd, 0);
    putBE32(ssnd, 0);
    ssnd += Bytes(8, '\0');
    Bytes body = "AIFFCOMM";
    putBE32(body, static_cast<std::uint32_t>(comm.size()));
    body += comm + "SSND";
    putBE32(body, static_cast<std::uint32_t>(ssnd.size()));
    body += ssnd;
    Bytes file = "FORM";
    putBE32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

// An MPEG-1 layer III stream: three frames of 128 kbit/s at 44.1 kHz, no tag.
Bytes mp3() {
    // The header's four bytes and 413 zeros make 417, the length of an unpadded frame at these
    // rates: 144 * 128000 / 44100, rounded down. Each following header therefore starts just where
    // the one before says it will.
    Bytes frame = "\xff\xfb\x90\x64";
    frame += Bytes(413, '\0');
    return frame + frame + frame;
}

// An ISO base media file: its ftyp box with the given major and compatible
// brands, then an empty media box.
Bytes isoMedia(const Bytes& majorBrand, const Bytes& compatibleBrands) {
    Bytes ftyp;
    // A box's size includes its own header: 8 for size and name, 4 for the major brand, 4 for the
    // minor version, then the compatible brands. With "M4A mp42isom" that is 28. Brands are four
    // characters each, so short ones need their trailing spaces.
    putBE32(ftyp, static_cast<std::uint32_t>(8 + 4 + 4 + compatibleBrands.size()));
    ftyp += "ftyp" + majorBrand;
    putBE32(ftyp, 0x200);
    ftyp += compatibleBrands;
    Bytes mdat;
    putBE32(mdat, 8 + 16);
    mdat += "mdat" + Bytes(16, '\0');
    return ftyp + mdat;
}

// An EBML header naming the document type ("matroska" or "webm").
Bytes ebml(const Bytes& docType) {
    // Each element is a two-byte identifier, a size byte and its value. A size below 127 fits in
    // one byte with the top bit set, so 0x81 announces one byte of value.
    Bytes body = Bytes("\x42\x86\x81\x01\x42\xf7\x81\x01\x42\xf2\x81\x04\x42\xf3\x81\x08", 16);
    body += "\x42\x82";
    // "matroska" has 8 characters and gives 0x88. This one-byte form limits both the document type
    // and the whole body to 126 bytes; the body is 35 bytes for "matroska", giving 0xA3.
    body.push_back(static_cast<char>(0x80 | docType.size()));
    body += docType;
    body += Bytes("\x42\x87\x81\x04\x42\x85\x81\x02", 8);
    Bytes file = "\x1a\x45\xdf\xa3";
    file.push_back(static_cast<char>(0x80 | body.size()));
    return file + body + Bytes(32, '\0');
}

// The head of an OpenType font with CFF outlines ("OTTO", ten tables).
Bytes openTypeHead() {
    Bytes head = "OTTO";
    // The explicit length is needed because the literal starts with a zero byte, where a plain C
    // string would end. The numbers after the table count follow from it: the largest power of two
    // up to 10 is 8, so 8 * 16 = 0x80, its exponent is 3, and 10 * 16 - 0x80 = 0x20.
    head += Bytes("\x00\x0a\x00\x80\x00\x03\x00\x20", 8);
    return head + Bytes(64, '\0');
}

// The order of the list is the order of preference; paths that do not exist are passed over.
std::optional<std::filesystem::path> firstExisting(const std::vector<std::string>& paths) {
    for (const auto& path : paths)
        if (std::filesystem::is_regular_file(path))
            return std::filesystem::path(path);
    return std::nullopt;
}

// A system font of that extension: the usual Debian places first, then any.
std::optional<std::filesystem::path> systemFont(const std::vector<std::string>& known,
                                                const std::string& extension) {
    if (auto found = firstExisting(known))
        return found;
    // With an error code, a missing font directory ends the search instead of throwing, and the
    // caller gets nothing. The extension is compared with its dot and its case, and the directory
    // order is unspecified, so which font is found can differ between machines.
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it("/usr/share/fonts", error), end;
         !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == extension)
            return it->path();
    return std::nullopt;
}

} // namespace

// GoogleTest builds a new fixture for each test, so every test has its own directory and its file
// count starts at zero.
class ContentTypeTest : public ::testing::Test {
protected:
    TemporaryDirectory dir;

    // The type of a file holding bytes, named without an extension so that
    // only the content can tell.
    std::optional<UTType> typeOf(const Bytes& bytes) {
        // The running number gives each call a new file, so a test can type several contents
        // without overwriting an earlier one.
        const auto path = dir.write("sample" + std::to_string(m_count++), bytes);
        return typeOfFileContent(path.string());
    }

    // Turns a missing type into a plain string, so a comparison can both expect "(none)" and print
    // it when it fails.
    std::string identifierOf(const Bytes& bytes) {
        const auto found = typeOf(bytes);
        return found ? found->identifier() : "(none)";
    }

private:
    int m_count = 0;
};

TEST_F(ContentTypeTest, ImagesEncodedByLibvips) {
    struct Case {
        const char* suffix;
        const char* identifier;
    };
    const Case cases[] = {{".png", "public.png"},
                          {".jpg", "public.jpeg"},
                          {".gif", "com.compuserve.gif"},
                          {".webp", "org.webmproject.webp"},
                          {".tif", "public.tiff"}};
    for (const auto& c : cases) {
        const auto bytes = encodedImage(c.suffix);
        // Stops the test here, since the lines below read the optional's value.
        ASSERT_TRUE(bytes) << "libvips cannot write " << c.suffix;
        EXPECT_EQ(identifierOf(*bytes), c.identifier) << c.suffix;
        EXPECT_TRUE(typeOf(*bytes)->conformsToType(UTType::image())) << c.suffix;
    }
}

TEST_F(ContentTypeTest, HeicEncodedByLibvips) {
    const auto bytes = encodedImage(".heic");
    // An HEIC saver depends on how libvips was built, so its absence skips the test rather than
    // failing it.
    if (!bytes)
        GTEST_SKIP() << "this libvips has no HEIC saver";
    EXPECT_EQ(identifierOf(*bytes), "public.heic");
}

TEST_F(ContentTypeTest, SoundsWrittenByteByByte) {
    EXPECT_EQ(identifierOf(wave()), "com.microsoft.waveform-audio");
    EXPECT_EQ(identifierOf(aiff()), "public.aiff-audio");
    EXPECT_EQ(identifierOf(mp3()), "public.mp3");
    EXPECT_EQ(identifierOf(isoMedia("M4A ", "M4A mp42isom")), "com.apple.m4a-audio");
    EXPECT_TRUE(typeOf(wave())->conformsToType(UTType::audio()));
    // The container is the same as a movie's; the brand alone has to mark it as sound.
    EXPECT_FALSE(typeOf(isoMedia("M4A ", "M4A mp42isom"))->conformsToType(UTType::movie()));
}

TEST_F(ContentTypeTest, MovieContainersWrittenByteByByte) {
    // These two files differ only in the brands of their ftyp box, so the brands must decide
    // between the two types.
    EXPECT_EQ(identifierOf(isoMedia("isom", "isomiso2mp41")), "public.mpeg-4");
    EXPECT_EQ(identifierOf(isoMedia("qt  ", "qt  ")), "com.apple.quicktime-movie");
    EXPECT_EQ(identifierOf(ebml("matroska")), "public.matroska-video");
    EXPECT_EQ(identifierOf(ebml("webm")), "org.webmproject.webm");
    EXPECT_TRUE(typeOf(ebml("matroska"))->conformsToType(UTType::movie()));
}

TEST_F(ContentTypeTest, TrueTypeFontFromTheSystem) {
    const auto font = systemFont({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf"},
                                 ".ttf");
    if (!font)
        GTEST_SKIP() << "no TrueType font under /usr/share/fonts";
    const auto found = typeOfFileContent(font->string());
    ASSERT_TRUE(found) << *font;
    EXPECT_EQ(found->identifier(), "public.truetype-ttf-font") << *font;
}

TEST_F(ContentTypeTest, OpenTypeFontFromTheSystem) {
    const auto font =
        systemFont({"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"}, ".otf");
    if (!font)
        GTEST_SKIP() << "no OpenType font under /usr/share/fonts";
    const auto found = typeOfFileContent(font->string());
    ASSERT_TRUE(found) << *font;
    EXPECT_EQ(found->identifier(), "public.opentype-font") << *font;
}

// Covers OpenType without relying on an installed font: the first bytes have to be enough, as
// zeros fill the place of the tables.
TEST_F(ContentTypeTest, OpenTypeFontHead) {
    EXPECT_EQ(identifierOf(openTypeHead()), "public.opentype-font");
}

TEST_F(ContentTypeTest, Text) {
    EXPECT_EQ(identifierOf("hello, world\n"), "public.plain-text");
    // The two escaped bytes are one accented letter in UTF-8, so text beyond ASCII must still
    // count as plain text.
    EXPECT_EQ(identifierOf("h\xc3\xa9llo\n"), "public.plain-text");
    EXPECT_EQ(identifierOf("{\"a\": 1}\n"), "public.json");
}

TEST_F(ContentTypeTest, NothingToTell) {
    EXPECT_FALSE(typeOf(""));
    Bytes noise;
    std::uint32_t state = 12345;
    for (int i = 0; i < 256; ++i) {
        // The unsigned product wraps at 32 bits, which makes the sequence the same on every run.
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        state = state * 1103515245u + 12345u;
        noise.push_back(static_cast<char>(state >> 24));
    }
    EXPECT_EQ(identifierOf(noise), "(none)");
    EXPECT_FALSE(typeOfFileContent((dir / "missing").string()));
    EXPECT_FALSE(typeOfFileContent(dir.path().string())) << "a directory is no content";
    EXPECT_FALSE(typeOfFileContent(std::string()));
}

TEST_F(ContentTypeTest, NameDoesNotMatter) {
    const auto bytes = encodedImage(".png");
    ASSERT_TRUE(bytes);
    const auto path = dir.write("looks-like.mp3", *bytes);
    // The name claims a sound while the bytes are a picture, and the bytes must win.
    EXPECT_EQ(typeOfFileContent(path.string()), UTType::png());
}

TEST_F(ContentTypeTest, SymbolicLinksAreFollowed) {
    const auto target = dir.write("target", wave());
    std::filesystem::create_symlink(target, dir / "link");
    EXPECT_EQ(typeOfFileContent((dir / "link").string()), UTType::wav());
}

TEST_F(ContentTypeTest, FileURLs) {
    // A space is not allowed bare in a URL, so this path must come back from its URL unharmed for
    // the file to be found.
    const auto path = dir.write("with space", wave());
    EXPECT_EQ(typeOfFileContent(URL::fileURLWithPath(path.string())), UTType::wav());
    // A URL that names no local file yields no type, even though its path ends in a known
    // extension.
    EXPECT_FALSE(typeOfFileContent(*URL::URLWithString("https://example.com/a.wav")));
}

TEST_F(ContentTypeTest, BytesInMemory) {
    const auto png = encodedImage(".png");
    ASSERT_TRUE(png);
    EXPECT_EQ(typeOfDataContent(Data(png->data(), png->size())), UTType::png());
    EXPECT_EQ(typeOfDataContent(Data::fromString(wave())), UTType::wav());
    EXPECT_FALSE(typeOfDataContent(Data()));
}

// A libmagic handle cannot serve two threads at once, so simultaneous typings of different
// contents must not disturb one another. The samples are encoded and written before any thread
// starts, and the threads only read them.
TEST_F(ContentTypeTest, ManyThreadsAtOnce) {
    const auto png = encodedImage(".png");
    const auto jpeg = encodedImage(".jpg");
    ASSERT_TRUE(png && jpeg);
    const auto pngPath = dir.write("p", *png);
    const auto wavPath = dir.write("w", wave());
    std::vector<std::thread> threads;
    // Each thread counts its mistakes in its own element, so no lock is needed. The counts are
    // read only after every join.
    std::vector<int> wrong(8, 0);
    // The loop variable is captured by value because it changes while threads are running;
    // everything else is captured by reference and outlives the joins.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                if (typeOfFileContent(pngPath.string()) != UTType::png())
                    ++wrong[t];
                if (typeOfFileContent(wavPath.string()) != UTType::wav())
                    ++wrong[t];
                if (typeOfDataContent(Data(jpeg->data(), jpeg->size())) != UTType::jpeg())
                    ++wrong[t];
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

struct FallbackCase {
    const char* mimeType;
    const char* identifier; // null: no type
};

// A MIME type with an entry of its own gets that exact type, as image/jpeg does. Others fall back
// on the part before the slash, so video/mp2t becomes public.movie. The application and inode
// answers listed here name no such kind and give nothing.
TEST(ContentTypeFallback, UnlistedAnswersFallBackOnTheirKind) {
    const FallbackCase cases[] = {
        {"image/jpeg", "public.jpeg"},
        {"image/x-portable-pixmap", "public.image"},
        {"image/heic-sequence", "public.image"},
        {"video/mp2t", "public.movie"},
        {"audio/x-unknown", "public.audio"},
        {"font/woff2", "public.font"},
        {"text/x-c", "public.text"},
        {"application/octet-stream", nullptr},
        {"inode/x-empty", nullptr},
        {"inode/directory", nullptr},
        {"application/zip", nullptr},
    };
    for (const auto& c : cases) {
        const auto found = typeForContentMIMEType(c.mimeType);
        if (c.identifier) {
            ASSERT_TRUE(found) << c.mimeType;
            EXPECT_EQ(found->identifier(), c.identifier) << c.mimeType;
        } else {
            // The streamed text is evaluated only when the expectation fails, which is when there
            // is a type to read the identifier from.
            EXPECT_FALSE(found) << c.mimeType << " gave " << found->identifier();
        }
    }
}

// A FIFO, a device, a directory and a link to a FIFO named as a picture: no
// content to type, and no wait for a writer that never comes. A typing still
// blocked after a few seconds is let go by opening the FIFO for writing.
TEST(ContentTypeOfFile, WhatIsNotARegularFileHasNoTypeAndIsNotWaitedOn) {
    TemporaryDirectory dir;
    const auto fifo = dir / "fifo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(fifo, dir / "link-to-fifo.png");
    // This device never reaches an end, so a typing that read until end of file would not return.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.png");
    std::filesystem::create_directory(dir / "directory.png");
    for (const char* name : {"fifo.png", "link-to-fifo.png", "zero.png", "directory.png"}) {
        SCOPED_TRACE(name);
        // The async policy forces a separate thread. A deferred task would run only inside get(),
        // and the timed wait could not notice it blocking.
        auto typing = std::async(std::launch::async,
                                 [&] { return typeOfFileContent((dir / name).string()); });
        if (typing.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
            ADD_FAILURE() << "the typing waited on the file";
            // A non-blocking open for writing fails while nobody has the FIFO open for reading,
            // hence the retries. Once it succeeds, the blocked reader gets its writer, and closing
            // gives it end of file. Without this, get() and the future's destructor would both
            // wait for the stuck thread.
            while (typing.wait_for(std::chrono::milliseconds(10)) == std::future_status::timeout)
                if (const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0)
                    ::close(writer);
        }
        EXPECT_FALSE(typing.get());
    }
}
