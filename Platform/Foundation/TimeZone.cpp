#include "TimeZoneStorage.h"

#include <Foundation/TimeZone.h>
#include <Foundation/TimeZoneSource.h>
#include <unicode/unistr.h>

namespace Foundation {

TimeZone TimeZone::Storage::wrap(std::unique_ptr<icu::TimeZone> zone) {
    icu::UnicodeString id;
    zone->getID(id);
    auto storage = std::make_shared<Storage>();
    id.toUTF8String(storage->identifier);
    storage->zone = std::move(zone);
    return TimeZone(std::move(storage));
}

bool TimeZone::Storage::isUnknown(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    return id == UNICODE_STRING_SIMPLE(UCAL_UNKNOWN_ZONE_ID);
}

TimeZone::TimeZone(std::shared_ptr<const Storage> storage) : m_storage(std::move(storage)) {}

TimeZone TimeZone::current() {
    return TimeZoneSource::serviceSlot().current()->currentTimeZone();
}

TimeZone TimeZone::gmt() {
    // One shared set of rules: GMT never changes, and handing out copies of
    // it costs a reference count only.
    static const TimeZone zone =
        Storage::wrap(std::unique_ptr<icu::TimeZone>(icu::TimeZone::getGMT()->clone()));
    return zone;
}

std::optional<TimeZone> TimeZone::withIdentifier(std::string_view identifier) {
    const auto id = icu::UnicodeString::fromUTF8(
        icu::StringPiece(identifier.data(), static_cast<int32_t>(identifier.size())));
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(id));
    // ICU answers a name it does not know with its "Etc/Unknown" zone, which
    // behaves as GMT; we say there is no such zone instead.
    if (!zone || Storage::isUnknown(*zone))
        return std::nullopt;
    return Storage::wrap(std::move(zone));
}

const std::string& TimeZone::identifier() const {
    return m_storage->identifier;
}

long TimeZone::secondsFromGMT(Date date) const {
    UErrorCode status = U_ZERO_ERROR;
    int32_t rawOffset = 0;
    int32_t dstOffset = 0;
    m_storage->zone->getOffset(date.timeIntervalSince1970() * 1000.0, false, rawOffset, dstOffset,
                               status);
    if (U_FAILURE(status))
        return 0;
    return (static_cast<long>(rawOffset) + dstOffset) / 1000;
}

bool TimeZone::operator==(const TimeZone& other) const {
    return m_storage == other.m_storage || *m_storage->zone == *other.m_storage->zone;
}

const TimeZone::Storage& TimeZone::storage() const {
    return *m_storage;
}

} // namespace Foundation
