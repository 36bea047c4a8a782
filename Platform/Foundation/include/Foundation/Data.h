#pragma once
// A byte buffer with value semantics. Reading and writing go through the
// default file manager, so a test that swaps the manager sees every file
// access the extensions make.

#include <Foundation/Result.h>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Foundation {

class URL;

class Data {
public:
    Data() = default;
    explicit Data(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    Data(const void* bytes, std::size_t length);
    static Data fromString(std::string_view text) { return Data(text.data(), text.size()); }

    // The whole content that a file URL names.
    static Result<Data> dataWithContentsOfURL(const URL& url);
    // Creates the file or replaces the content of an existing one; readers
    // never see a partly written file.
    Status writeToURL(const URL& url) const;

    const std::uint8_t* bytes() const { return m_bytes.data(); }
    std::size_t length() const { return m_bytes.size(); }
    bool empty() const { return m_bytes.empty(); }
    const std::vector<std::uint8_t>& vector() const { return m_bytes; }
    std::string_view view() const {
        return {reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size()};
    }

    bool operator==(const Data&) const = default;

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace Foundation
