/*
 * Parses dotted version text, and supplies the process information object from a service slot
 * whose default reports version 18.0.0.
 */
#include <Foundation/ProcessInfo.h>
#include <charconv>
#include <string>
#include <vector>

namespace Foundation {

std::optional<NSOperatingSystemVersion> NSOperatingSystemVersion::parse(std::string_view text) {
    std::vector<long> numbers;
    std::size_t start = 0;
    // The bound is <= so that the empty piece after a final dot is still visited and refused: for
    // "17." start becomes 3, the size. Empty text fails the same way.
    while (start <= text.size()) {
        const std::size_t dot = std::min(text.find('.', start), text.size());
        const std::string_view piece = text.substr(start, dot - start);
        long value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character it cannot use, so "4b" is caught by end falling
        // short.
        if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size() ||
            value < 0)
            return std::nullopt;
        numbers.push_back(value);
        start = dot + 1;
    }
    if (numbers.size() < 2 || numbers.size() > 3)
        return std::nullopt;
    // "17.4" gives 17, 4 and 0.
    return NSOperatingSystemVersion{numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : 0};
}

ServiceSlot<ProcessInfo>& ProcessInfo::serviceSlot() {
    static ServiceSlot<ProcessInfo> slot([] {
        return std::make_shared<ProcessInfo>(NSOperatingSystemVersion{18, 0, 0});
    });
    return slot;
}

std::shared_ptr<ProcessInfo> ProcessInfo::processInfo() {
    return serviceSlot().current();
}

} // namespace Foundation
