#pragma once
// Facts about the running process that the platform answers; here, the OS
// version that version tests compare against. The host sets it from its
// command line; tests install their own with ServiceOverride<ProcessInfo>.

#include <Foundation/ServiceOverride.h>
#include <memory>
#include <optional>
#include <string_view>

namespace Foundation {

struct NSOperatingSystemVersion {
    long majorVersion = 0;
    long minorVersion = 0;
    long patchVersion = 0;

    // "MAJOR.MINOR[.PATCH]", digits only; none for anything else.
    static std::optional<NSOperatingSystemVersion> parse(std::string_view text);
    auto operator<=>(const NSOperatingSystemVersion&) const = default;
};

class ProcessInfo {
public:
    explicit ProcessInfo(NSOperatingSystemVersion version) : m_version(version) {}

    static std::shared_ptr<ProcessInfo> processInfo();
    static ServiceSlot<ProcessInfo>& serviceSlot();

    NSOperatingSystemVersion operatingSystemVersion() const { return m_version; }
    bool isOperatingSystemAtLeastVersion(NSOperatingSystemVersion version) const {
        return m_version >= version;
    }

private:
    NSOperatingSystemVersion m_version;
};

} // namespace Foundation
