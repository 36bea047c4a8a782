/*
 * Copies raw bytes into the buffer a Data keeps, and passes reading and writing by URL to the
 * default FileManager.
 */
#include <Foundation/Data.h>
#include <Foundation/FileManager.h>
#include <Foundation/URL.h>
#include <cstring>

namespace Foundation {

Data::Data(const void* bytes, std::size_t length) : m_bytes(length) {
    // memcpy must not be given a null pointer, even for zero bytes.
    if (length != 0)
        std::memcpy(m_bytes.data(), bytes, length);
}

Result<Data> Data::dataWithContentsOfURL(const URL& url) {
    return FileManager::defaultManager()->contentsOfURL(url);
}

Status Data::writeToURL(const URL& url) const {
    return FileManager::defaultManager()->writeData(*this, url);
}

} // namespace Foundation
