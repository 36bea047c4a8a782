/*
 * Runs one photo library command: leading options settle which library to use, the next word picks
 * the command, and the words after it go to that command's own option parsing. Commands check
 * their arguments before they open the store, so a mistyped call is refused without touching the
 * library. Failures travel upwards as returned values to PhotoLibraryTool::run, which prints them
 * and turns them into an exit status. Import is the one command that also handles files: it copies
 * originals first, inserts their records in one call, and takes the copies back when a later step
 * fails.
 */
#include "PhotoLibraryTool.h"

#include "MediaFile.h"

#include <Foundation/ISO8601.h>
#include <Foundation/NSSortDescriptor.h>
#include <Photos/AssetFetchQuery.h>
#include <Photos/PHAuthorizationStatus.h>
#include <Photos/PhotoLibraryStore.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <variant>

namespace System {

using Foundation::Date;
using Photos::PHAccessLevel;
using Photos::PHAssetMediaType;
using Photos::PhotoLibraryStore;

namespace {

// A failed step: the one line the tool prints, without its "photolibrary: ".
struct Failure {
    std::string message;
};

// Holds either a step's value or the reason it failed. Callers test for Failure with get_if before
// they call get, which would throw on the wrong alternative. Steps with no value to give return an
// optional Failure instead, where empty means success.
template <class T> using Outcome = std::variant<T, Failure>;

// States rules that are coded elsewhere, so they change together: the order of date sources in
// import, the status and access level names in authorize, and the columns list prints.
const char* kUsage =
    "usage: photolibrary [--library DIR] COMMAND [ARGUMENTS]\n"
    "\n"
    "  import [--date ISO8601] [--cloud-only] PATH...\n"
    "      copies images and videos into the library and prints their local identifiers;\n"
    "      the creation date is --date, else EXIF DateTimeOriginal, else the file's time\n"
    "  authorize [--access-level readWrite|addOnly] [STATUS]\n"
    "      sets the status (notDetermined, restricted, denied, authorized, limited),\n"
    "      or prints it when none is given\n"
    "  select [ID...]\n"
    "      makes exactly these assets the ones limited access shows (none: no asset)\n"
    "  list\n"
    "      one asset a line: local identifier, creation date (ISO 8601), media type\n"
    "\n"
    "The library is DIR, by default $XDG_DATA_HOME/morvi/PhotoLibrary\n"
    "($XDG_DATA_HOME defaulting to ~/.local/share, also when it is not an absolute path).\n";

// A fresh local identifier as the platform forms them: a random (version 4)
// UUID in upper case, then the suffix of an asset's first resource.
std::string newLocalIdentifier(std::mt19937_64& random) {
    // Two 64-bit draws fill the 16 bytes, each taken apart from its lowest byte up.
    std::uint8_t bytes[16];
    for (int i = 0; i < 16; i += 8) {
        const std::uint64_t word = random();
        for (int j = 0; j < 8; ++j)
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    // Byte 6 gets 4 as its upper half, the UUID version, and byte 8 gets binary 10 as its top two
    // bits, the variant. For example 0xAB becomes 0x4B and 0xFF becomes 0xBF; the other 122 bits
    // stay random.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    // 32 hex digits, 4 hyphens and the closing null make 37.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return std::string(text) + "/L0/001";
}

// The switch has no default, so a compiler can warn when a new media type lacks a name; a value
// outside the enumerators still ends up as "unknown".
const char* nameOfMediaType(PHAssetMediaType type) {
    switch (type) {
    case PHAssetMediaType::image:
        return "image";
    case PHAssetMediaType::video:
        return "video";
    case PHAssetMediaType::audio:
        return "audio";
    case PHAssetMediaType::unknown:
        break;
    }
    return "unknown";
}

// A lone "-" counts as an operand, not an option. "--" does count as a flag, and it is up to each
// caller to give it a meaning.
bool isFlag(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-';
}

class Tool {
public:
    Tool(const PhotoLibraryTool::Environment& environment, std::ostream& out)
        : m_environment(environment), m_out(out) {}

    // Returns nothing on success, and that includes a request for help. Options before the command
    // belong to the tool as a whole; a "--library" placed after the command reaches that command's
    // parser, which refuses it as unknown.
    std::optional<Failure> run(const std::vector<std::string>& arguments) {
        std::size_t at = 0;
        while (at < arguments.size() && isFlag(arguments[at])) {
            const std::string& flag = arguments[at];
            if (flag == "--library" || flag.rfind("--library=", 0) == 0) {
                if (flag == "--library" && at + 1 == arguments.size())
                    return Failure{"--library needs a folder"};
                // "--library=" is 10 characters long, so "--library=/tmp/p" yields "/tmp/p". In
                // the two-word form the index moves on to the value here, and the increment at the
                // end of the loop then steps past it. A repeated option replaces the earlier
                // folder.
                m_library = flag == "--library" ? arguments[++at] : flag.substr(10);
                if (m_library->empty())
                    return Failure{"--library needs a folder"};
            } else if (flag == "--help" || flag == "-h") {
                m_out << kUsage;
                // Help ends the run at once, so whatever follows it is not checked.
                return std::nullopt;
            } else {
                return Failure{"unknown option " + flag + " (try --help)"};
            }
            ++at;
        }
        if (at == arguments.size())
            return Failure{"no command given (try --help)"};
        const std::string command = arguments[at++];
        const std::vector<std::string> rest(arguments.begin() + static_cast<std::ptrdiff_t>(at),
                                            arguments.end());
        if (command == "import")
            return import(rest);
        if (command == "authorize")
            return authorize(rest);
        if (command == "select")
            return select(rest);
        if (command == "list")
            return list(rest);
        if (command == "help") {
            m_out << kUsage;
            return std::nullopt;
        }
        return Failure{"unknown command " + command + " (try --help)"};
    }

private:
    // Only works out the path and does not look at whether the folder exists. An explicit
    // --library wins without the environment being consulted, which is why the tool can run with
    // neither variable set.
    Outcome<std::filesystem::path> libraryDirectory() const {
        if (m_library)
            return std::filesystem::path(*m_library);
        // Where the widgets extension looks by default: both take the data home
        // by the same rule.
        auto directory = PhotoLibraryStore::defaultDirectory(
            m_environment.xdgDataHome ? m_environment.xdgDataHome->c_str() : nullptr,
            m_environment.home ? m_environment.home->c_str() : nullptr);
        if (!directory)
            return Failure{"no default library without HOME or XDG_DATA_HOME; use --library DIR"};
        return *std::move(directory);
    }

    // The mode tells the store whether it may create a library: import and setting a status pass
    // createIfMissing, while reading a status, select and list pass existingOnly.
    Outcome<std::shared_ptr<PhotoLibraryStore>> open(PhotoLibraryStore::OpenMode mode) const {
        auto directory = libraryDirectory();
        if (auto* failure = std::get_if<Failure>(&directory))
            return *failure;
        auto store = PhotoLibraryStore::open(std::get<std::filesystem::path>(directory), mode);
        if (!store.ok())
            return Failure{store.error().localizedDescription};
        return store.value();
    }

    // Options of a command up to its first operand ("--" ends them too).
    // Each entry of takesValue names an option with a value.
    struct Parsed {
        // Kept in the order given, repeats included, so a caller that loops over them lets the
        // last one win. A switch is stored with an empty value.
        std::vector<std::pair<std::string, std::string>> options;
        std::vector<std::string> operands;
    };
    // Accepts only the names in the two lists, and callers rely on that when they tell options
    // apart. The first operand ends the options, so a later word with a leading dash is an operand
    // too.
    static Outcome<Parsed> parse(const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& withValue,
                                 const std::vector<std::string>& withoutValue) {
        Parsed parsed;
        std::size_t at = 0;
        for (; at < arguments.size() && isFlag(arguments[at]); ++at) {
            std::string flag = arguments[at];
            if (flag == "--") {
                ++at;
                break;
            }
            std::optional<std::string> value;
            // Splits at the first "=" only, so "--date=a=b" gives the flag "--date" and the value
            // "a=b". The bare name is what the lists are searched for.
            if (const auto equals = flag.find('='); equals != std::string::npos) {
                value = flag.substr(equals + 1);
                flag.resize(equals);
            }
            const bool needsValue =
                std::find(withValue.begin(), withValue.end(), flag) != withValue.end();
            const bool isSwitch =
                std::find(withoutValue.begin(), withoutValue.end(), flag) != withoutValue.end();
            if (!needsValue && !isSwitch)
                return Failure{"unknown option " + flag + " (try --help)"};
            if (isSwitch && value)
                return Failure{flag + " takes no value"};
            if (needsValue && !value) {
                if (at + 1 == arguments.size())
                    return Failure{flag + " needs a value"};
                // The next word is taken as the value whatever it looks like, even with a leading
                // dash.
                value = arguments[++at];
            }
            parsed.options.emplace_back(flag, value.value_or(""));
        }
        parsed.operands.assign(arguments.begin() + static_cast<std::ptrdiff_t>(at),
                               arguments.end());
        return parsed;
    }

    std::optional<Failure> import(const std::vector<std::string>& arguments) {
        auto parsed = parse(arguments, {"--date"}, {"--cloud-only"});
        if (auto* failure = std::get_if<Failure>(&parsed))
            return *failure;
        const auto& [options, paths] = std::get<Parsed>(parsed);
        std::optional<Date> date;
        bool cloudOnly = false;
        for (const auto& [flag, value] : options) {
            if (flag == "--cloud-only") {
                // With just two names accepted by the parser, the other branch can only be --date.
                // A further option needs its own test here.
                cloudOnly = true;
            } else {
                date = Foundation::ISO8601::parse(value);
                if (!date)
                    return Failure{"--date " + value +
                                   " is not an ISO 8601 date with a time and an offset"};
            }
        }
        if (paths.empty())
            return Failure{"import needs at least one file"};

        // Every file is read before the library is touched, so a bad one
        // leaves nothing behind, not even a new empty library.
        std::vector<MediaFile> files;
        // Keeps files in step with paths: entry i of one describes entry i of the other, and the
        // copy loop below depends on it.
        for (const auto& path : paths) {
            auto file = MediaFile::read(path);
            if (!file.ok())
                return Failure{file.error().localizedDescription};
            files.push_back(std::move(file).value());
        }
        auto opened = open(PhotoLibraryStore::OpenMode::createIfMissing);
        if (auto* failure = std::get_if<Failure>(&opened))
            return *failure;
        // Refers into opened, which therefore has to stay alive and unchanged until the end of the
        // import.
        const auto& store = std::get<std::shared_ptr<PhotoLibraryStore>>(opened);

        std::random_device seed;
        // One draw supplies the upper 32 bits and the other the lower: draws of 1 and 2 could seed
        // the generator with 0x0000000100000002. It is seeded once per import and then serves
        // every file.
        std::mt19937_64 random((std::uint64_t(seed()) << 32) ^ seed());
        std::vector<Photos::AssetRecord> records;
        std::vector<std::filesystem::path> copies;
        // Captures the list by reference, so it sees copies added after this point. Errors while
        // removing are ignored because the import is already failing for another reason.
        const auto removeCopies = [&copies] {
            std::error_code ignored;
            for (const auto& copy : copies)
                std::filesystem::remove(copy, ignored);
        };
        for (std::size_t i = 0; i < files.size(); ++i) {
            Photos::AssetRecord record;
            record.localIdentifier = newLocalIdentifier(random);
            // One --date applies to all files of the call. Without it each file decides for
            // itself, and since the modification date is always there, no record is left without a
            // creation date.
            record.creationDate = date                        ? date
                                  : files[i].exifCreationDate ? files[i].exifCreationDate
                                                              : files[i].modificationDate;
            record.mediaType = files[i].mediaType;
            record.pixelWidth = files[i].pixelWidth;
            record.pixelHeight = files[i].pixelHeight;
            // The identifier holds slashes, which would read as folders in a path, so only the
            // UUID before the first one names the file: "X/L0/001" with the extension "jpg"
            // becomes "X.jpg".
            record.fileName = record.localIdentifier.substr(0, record.localIdentifier.find('/'));
            if (!files[i].fileExtension.empty())
                record.fileName += "." + files[i].fileExtension;
            // Only marks the record; the original is copied into the library either way.
            record.cloudOnly = cloudOnly;

            const auto copy = store->originalsDirectory() / record.fileName;
            std::error_code error;
            std::filesystem::create_directories(store->originalsDirectory(), error);
            // With no copy options, an existing file of the same name is an error and is not
            // overwritten.
            if (!error)
                std::filesystem::copy_file(paths[i], copy, std::filesystem::copy_options::none,
                                           error);
            if (error) {
                std::filesystem::remove(copy, error);
                removeCopies();
                return Failure{"cannot copy " + paths[i] + " into the library: " + error.message()};
            }
            // Added only once the copy is complete, so the list names exactly the files an undo
            // has to remove.
            copies.push_back(copy);
            records.push_back(std::move(record));
        }
        // Records go in after all copies exist, so the store is not given a record whose file is
        // still to come.
        if (const auto failure = store->insertAssets(records); !failure.ok()) {
            removeCopies();
            return Failure{failure.error().localizedDescription};
        }
        // Printed only after the insert succeeded, in the order the paths were given, so a script
        // can pair each line with its file.
        for (const auto& record : records)
            m_out << record.localIdentifier << '\n';
        return std::nullopt;
    }

    std::optional<Failure> authorize(const std::vector<std::string>& arguments) {
        auto parsed = parse(arguments, {"--access-level"}, {});
        if (auto* failure = std::get_if<Failure>(&parsed))
            return *failure;
        const auto& [options, operands] = std::get<Parsed>(parsed);
        PHAccessLevel level = PHAccessLevel::readWrite;
        // The flag is not examined because --access-level is the only option the parser lets
        // through here. Without it the level stays readWrite.
        for (const auto& [flag, value] : options) {
            if (value == "readWrite")
                level = PHAccessLevel::readWrite;
            else if (value == "addOnly")
                level = PHAccessLevel::addOnly;
            else
                return Failure{"unknown access level " + value + " (readWrite or addOnly)"};
        }
        if (operands.size() > 1)
            return Failure{"authorize takes one status"};
        if (operands.empty()) {
            auto opened = open(PhotoLibraryStore::OpenMode::existingOnly);
            if (auto* failure = std::get_if<Failure>(&opened))
                return *failure;
            const auto status =
                std::get<std::shared_ptr<PhotoLibraryStore>>(opened)->authorizationStatus(level);
            if (!status.ok())
                return Failure{status.error().localizedDescription};
            m_out << Photos::nameOfAuthorizationStatus(status.value()) << '\n';
            return std::nullopt;
        }
        // The name and its combination with the level are checked before the store is opened,
        // since opening in the mode used below may create a library.
        const auto status = Photos::authorizationStatusNamed(operands.front());
        if (!status)
            return Failure{"unknown status " + operands.front() +
                           " (notDetermined, restricted, denied, authorized or limited)"};
        if (level == PHAccessLevel::addOnly && *status == Photos::PHAuthorizationStatus::limited)
            return Failure{"add-only access cannot be limited"};
        auto opened = open(PhotoLibraryStore::OpenMode::createIfMissing);
        if (auto* failure = std::get_if<Failure>(&opened))
            return *failure;
        if (const auto failure =
                std::get<std::shared_ptr<PhotoLibraryStore>>(opened)->setAuthorizationStatus(
                    level, *status);
            !failure.ok())
            return Failure{failure.error().localizedDescription};
        return std::nullopt;
    }

    std::optional<Failure> select(const std::vector<std::string>& arguments) {
        auto parsed = parse(arguments, {}, {});
        if (auto* failure = std::get_if<Failure>(&parsed))
            return *failure;
        auto opened = open(PhotoLibraryStore::OpenMode::existingOnly);
        if (auto* failure = std::get_if<Failure>(&opened))
            return *failure;
        // The operands replace the selection as a whole, so an empty list is a valid request and
        // is passed on like any other.
        if (const auto failure =
                std::get<std::shared_ptr<PhotoLibraryStore>>(opened)->setSelectedAssets(
                    std::get<Parsed>(parsed).operands);
            !failure.ok())
            return Failure{failure.error().localizedDescription};
        return std::nullopt;
    }

    std::optional<Failure> list(const std::vector<std::string>& arguments) {
        auto parsed = parse(arguments, {}, {});
        if (auto* failure = std::get_if<Failure>(&parsed))
            return *failure;
        if (!std::get<Parsed>(parsed).operands.empty())
            return Failure{"list takes no arguments"};
        auto opened = open(PhotoLibraryStore::OpenMode::existingOnly);
        if (auto* failure = std::get_if<Failure>(&opened))
            return *failure;
        auto options = Photos::PHFetchOptions::make();
        // Ascending order, so the oldest asset comes first.
        options->sortDescriptors = {Foundation::NSSortDescriptor("creationDate", true)};
        const auto query = Photos::AssetFetchQuery::compile(options.get(), false);
        if (!query.ok())
            return Failure{query.error().localizedDescription};
        const auto records =
            std::get<std::shared_ptr<PhotoLibraryStore>>(opened)->fetchRecords(query.value());
        if (!records.ok())
            return Failure{records.error().localizedDescription};
        for (const auto& record : records.value()) {
            // A record without a date prints "-", which keeps three tab-separated columns on every
            // line for scripts that split them.
            m_out << record.localIdentifier << '\t'
                  << (record.creationDate ? Foundation::ISO8601::format(*record.creationDate)
                                          : std::string("-"))
                  << '\t' << nameOfMediaType(record.mediaType) << '\n';
        }
        return std::nullopt;
    }

    // Both references are borrowed from the caller. That holds because a Tool lives only for the
    // single expression in PhotoLibraryTool::run that creates it.
    const PhotoLibraryTool::Environment& m_environment;
    std::ostream& m_out;
    // Empty until --library is given, which means the default folder is to be used.
    std::optional<std::string> m_library;
};

} // namespace

// A variable that is unset stays empty in the result, while one set to an empty text is passed on
// as such; the rule for the default folder gets to see the difference.
PhotoLibraryTool::Environment PhotoLibraryTool::Environment::fromProcess() {
    Environment environment;
    if (const char* value = std::getenv("XDG_DATA_HOME"))
        environment.xdgDataHome = value;
    if (const char* value = std::getenv("HOME"))
        environment.home = value;
    return environment;
}

const char* PhotoLibraryTool::usage() {
    return kUsage;
}

int PhotoLibraryTool::run(const std::vector<std::string>& arguments, const Environment& environment,
                          std::ostream& out, std::ostream& err) {
    const auto failure = Tool(environment, out).run(arguments);
    // Flushed before any error is written, so the two streams keep their order when they share a
    // terminal.
    out.flush();
    if (failure) {
        // One line, whatever the message held.
        std::string line = failure->message;
        // Each line break becomes one space, so the text keeps its length: "a\r\nb" turns into
        // "a", two spaces and "b".
        for (char& c : line) {
            if (c == '\n' || c == '\r')
                c = ' ';
        }
        err << "photolibrary: " << line << '\n';
        return kBadInput;
    }
    return kSuccess;
}

} // namespace System
