#pragma once
// Private to the Foundation library: what a TimeZone holds, an ICU zone that
// nobody mutates after it is made (ICU's const calls may run on many threads
// at once), and the means to wrap one.

#include <Foundation/TimeZone.h>
#include <memory>
#include <string>
#include <unicode/timezone.h>

namespace Foundation {

struct TimeZone::Storage {
    std::unique_ptr<const icu::TimeZone> zone;
    std::string identifier;

    // Takes over an ICU zone, which must not be ICU's unknown zone.
    static TimeZone wrap(std::unique_ptr<icu::TimeZone> zone);
    // ICU's answer when it cannot name a zone ("Etc/Unknown"), which behaves
    // as GMT. Compared by name: ICU makes it as more than one kind of zone.
    static bool isUnknown(const icu::TimeZone& zone);
};

} // namespace Foundation
