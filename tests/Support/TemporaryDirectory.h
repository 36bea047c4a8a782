#pragma once
// A fresh directory for one test, removed with everything in it at the end.

#include <filesystem>
#include <string>

namespace TestSupport {

class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // Writes a file with the given content and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& content) const;
    static std::string read(const std::filesystem::path& file);
    // The names in the directory, sorted, separated by spaces.
    std::string listing() const { return listingOf(m_path); }
    static std::string listingOf(const std::filesystem::path& directory);

private:
    std::filesystem::path m_path;
};

} // namespace TestSupport
