// The share host's command line, as a script or a user types it, and the
// attachments it turns into item providers. The input is cut at NUL bytes
// into arguments. Every "%F" in an argument stands for a file in a private
// temporary folder that holds the whole input, so the parser's existence
// check passes and the typing of a file's content (libmagic) reads fuzzed
// bytes. Attachments that name other files are pointed at that file too
// before typing: nothing outside the temporary folder is ever read.

#include "ShareCommandLine.h"

#include "../FuzzInput.h"
#include "ShareAttachments.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// One folder per process, removed when the process ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "morvi-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TemporaryFolder folder;
    if (folder.path().empty())
        return 0;
    // The name's extension is typed as well; a fixed one keeps runs comparable.
    const std::string file = folder.path() + "/attachment.png";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    std::vector<std::string> arguments;
    for (const auto& part : MorviFuzz::splitAtNul(data, size))
        arguments.push_back(replaced(part, "%F", file));

    auto line = System::parseShareCommandLine(Foundation::BundleInfo::main(), arguments);
    if (!line.ok()) {
        MORVI_FUZZ_CHECK(!line.error().localizedDescription.empty());
        return 0;
    }
    auto items = std::move(line).value().items;
    MORVI_FUZZ_CHECK(!items.empty());
    for (auto& specs : items)
        for (auto& spec : specs)
            if (spec.kind != System::AttachmentSpec::Kind::text)
                spec.value = file;

    MORVI_FUZZ_CHECK(!System::typeIdentifiersOfFile(file).empty());
    const auto inputItems = System::makeInputItems(items);
    MORVI_FUZZ_CHECK(inputItems.size() == items.size());
    return 0;
}
