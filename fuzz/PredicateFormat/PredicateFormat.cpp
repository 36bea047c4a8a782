// A predicate format with its arguments, as a fetch of the photo library is
// given one, then compiled to the index's SQL. The input is cut at NUL bytes:
// the first part is the format; each later part is one argument, its first
// byte naming the type ('i' integer, 'f' floating point, 'D' date in seconds,
// 'n' nil, anything else a string of the whole part), except that a part
// starting with 'o' or 'O' adds a sort key instead (ascending, descending).
//
// predicateFormat() promises text that parses to the same tree, so the
// written form must parse and write itself again unchanged. Key paths from
// %K and non-finite numbers are taken as given and do not come back as the
// same text, so those inputs skip that check.

#include "../FuzzInput.h"

#include <Foundation/NSPredicate.h>
#include <Foundation/NSSortDescriptor.h>
#include <Photos/AssetFetchQuery.h>
#include <Photos/PHFetchOptions.h>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

Foundation::NSPredicateValue argumentFrom(const std::string& part, bool& roundTrips) {
    const std::string rest = part.empty() ? std::string() : part.substr(1);
    switch (part.empty() ? '\0' : part[0]) {
    case 'i':
        return std::strtoll(rest.c_str(), nullptr, 10);
    case 'f': {
        const double value = std::strtod(rest.c_str(), nullptr);
        roundTrips = roundTrips && std::isfinite(value);
        return value;
    }
    case 'D': {
        const double seconds = std::strtod(rest.c_str(), nullptr);
        roundTrips = roundTrips && std::isfinite(seconds);
        return Foundation::Date::withTimeIntervalSinceReferenceDate(seconds);
    }
    case 'n':
        return nullptr;
    default:
        return part;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = MorviFuzz::splitAtNul(data, size);
    const std::string& format = parts[0];
    bool roundTrips = format.find("%K") == std::string::npos;

    std::vector<Foundation::NSPredicateValue> arguments;
    std::vector<Foundation::NSSortDescriptor> sortDescriptors;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (!part.empty() && (part[0] == 'o' || part[0] == 'O'))
            sortDescriptors.emplace_back(part.substr(1), part[0] == 'o');
        else
            arguments.push_back(argumentFrom(part, roundTrips));
    }

    auto predicate = Foundation::NSPredicate::predicateWithFormat(format, std::move(arguments));
    if (!predicate.ok()) {
        MORVI_FUZZ_CHECK(!predicate.error().localizedDescription.empty());
        return 0;
    }

    const std::string written = predicate.value()->predicateFormat();
    if (roundTrips) {
        const auto reparsed = Foundation::NSPredicate::predicateWithFormat(written);
        MORVI_FUZZ_CHECK(reparsed.ok());
        const std::string rewritten = reparsed.value()->predicateFormat();
        const auto again = Foundation::NSPredicate::predicateWithFormat(rewritten);
        MORVI_FUZZ_CHECK(again.ok());
        MORVI_FUZZ_CHECK(again.value()->predicateFormat() == rewritten);
    }

    auto options = Photos::PHFetchOptions::make();
    options->predicate = predicate.value();
    options->sortDescriptors = std::move(sortDescriptors);
    const auto query = Photos::AssetFetchQuery::compile(options.get(), format.size() % 2 == 1);
    if (query.ok()) {
        // Constants only ever reach SQLite as bindings, one per placeholder.
        std::size_t placeholders = 0;
        for (const char c : query.value().sql())
            placeholders += c == '?';
        MORVI_FUZZ_CHECK(placeholders == query.value().bindings().size());
    }
    return 0;
}
