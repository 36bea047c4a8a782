/*
 * Checks that version text is parsed strictly and that versions compare in order of their parts,
 * with overrides supplying the version so that the result does not depend on the host system.
 */
#include <Foundation/ProcessInfo.h>
#include <gtest/gtest.h>

using Foundation::NSOperatingSystemVersion;
using Foundation::ProcessInfo;

TEST(ProcessInfo, ParsesVersionsAndRefusesOthers) {
    EXPECT_EQ(NSOperatingSystemVersion::parse("17.4"), (NSOperatingSystemVersion{17, 4, 0}));
    EXPECT_EQ(NSOperatingSystemVersion::parse("18.0.1"), (NSOperatingSystemVersion{18, 0, 1}));
    // Two or three parts are accepted, and a missing third reads as 0. These entries have too few
    // or too many parts, or hold a letter, sign or space.
    for (const char* bad : {"", "18", "18.", "18.x", "1.2.3.4", "-1.0", " 18.0"})
        EXPECT_FALSE(NSOperatingSystemVersion::parse(bad)) << bad;
}

TEST(ProcessInfo, VersionTestComparesAllThreeParts) {
    const Foundation::ServiceOverride<ProcessInfo> installed(
        std::make_shared<ProcessInfo>(NSOperatingSystemVersion{17, 9, 9}));
    // The major part decides first: 17.9.9 is below 18.0.0 although its other parts are higher. An
    // equal version counts as "at least".
    EXPECT_FALSE(ProcessInfo::processInfo()->isOperatingSystemAtLeastVersion({18, 0, 0}));
    EXPECT_TRUE(ProcessInfo::processInfo()->isOperatingSystemAtLeastVersion({17, 9, 9}));
    {
        const Foundation::ServiceOverride<ProcessInfo> inner(
            std::make_shared<ProcessInfo>(NSOperatingSystemVersion{18, 0, 0}));
        EXPECT_TRUE(ProcessInfo::processInfo()->isOperatingSystemAtLeastVersion({18, 0, 0}));
    }
    EXPECT_EQ(ProcessInfo::processInfo()->operatingSystemVersion().majorVersion, 17);
}
