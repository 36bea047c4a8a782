// The Memories widget as the extension's bundle hands it to the widget
// system: its provider's constants are seen only through what the timeline
// fetches, shows and requests, so a changed constant shows here.

#include "MemoriesFixture.h"
#include "MemoriesProvider.h"
#include "MorviWidgetsBundle.h"

#include <Photos/PHAuthorizationStatus.h>
#include <WidgetKit/WidgetBundle.h>
#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <optional>
#include <string>
#include <vector>

using MemoriesTesting::identifier;
using MemoriesTesting::local;
using MemoriesTesting::looksLikeJPEG;
using MemoriesTesting::MemoriesTest;
using MemoriesTesting::Photo;
using Photos::PHAssetMediaType;
using Photos::PHAuthorizationStatus;

namespace {

// 15 June 2024 is day 167 of its year.
constexpr std::uint64_t kJune15Ordinal = 167;

class BundledMemories : public MemoriesTest {
protected:
    void SetUp() override {
        authorize(PHAuthorizationStatus::authorized);
        clock->set(local(2024, 6, 15, 9));
    }

    // The timeline of the bundle's first widget, as the widget system asks
    // for it, with each entry's view.
    struct Shown {
        MemoriesEntry entry;
        std::string outline;
    };
    std::vector<Shown> bundledTimeline() {
        const auto widgets = WidgetKit::WidgetBundle::of<MorviWidgetsBundle>().widgets();
        EXPECT_FALSE(widgets.empty());
        if (widgets.empty())
            return {};
        const auto body = widgets[0].body();
        const auto* memories = body.staticConfiguration();
        EXPECT_TRUE(memories);
        if (!memories)
            return {};
        std::vector<Shown> shown;
        int calls = 0;
        memories->getTimeline({}, [&](WidgetKit::AnyTimeline timeline) {
            ++calls;
            for (const auto& entry : timeline.entries) {
                const auto* memory = entry.entryAs<MemoriesEntry>();
                EXPECT_TRUE(memory);
                if (memory)
                    shown.push_back({*memory, entry.view().outline()});
            }
        });
        EXPECT_EQ(calls, 1);
        return shown;
    }

    static std::vector<std::optional<std::string>> ids(const std::vector<Shown>& shown) {
        std::vector<std::optional<std::string>> found;
        for (const auto& item : shown)
            found.push_back(item.entry.localId);
        return found;
    }
};

TEST_F(BundledMemories, SearchesTheLastFifteenYears) {
    add({{identifier("FIFTEEN"), local(2009, 6, 15, 8)},
         {identifier("SIXTEEN"), local(2008, 6, 15, 8)}});
    const auto shown = bundledTimeline();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].entry.localId, identifier("FIFTEEN"));
    EXPECT_EQ(shown[0].entry.yearsAgo, 15);
    EXPECT_EQ(queriedYears().size(), 15u);
}

// Thirteen of last year and one of the year before: the twelve newest of last
// year are collected, so the year before is never asked for, and six of them
// are shown, in the order the day fixes for twelve.
TEST_F(BundledMemories, CollectsTwelveAndShowsSix) {
    std::vector<Photo> photos;
    for (int minute = 0; minute < 13; ++minute)
        photos.push_back(
            {identifier("M" + std::to_string(minute)), local(2023, 6, 15, 10, minute)});
    photos.push_back({identifier("Y2"), local(2022, 6, 15, 10)});
    add(photos);

    const auto shown = bundledTimeline();

    std::vector<std::string> newestFirst;
    for (int minute = 12; minute >= 1; --minute)
        newestFirst.push_back(identifier("M" + std::to_string(minute)));
    const auto order = shuffledIndices(12, kJune15Ordinal);
    std::vector<std::optional<std::string>> expected;
    for (std::size_t i = 0; i < 6; ++i)
        expected.push_back(newestFirst[static_cast<std::size_t>(order[i])]);
    EXPECT_EQ(ids(shown), expected);
    EXPECT_EQ(queriedYears(), std::vector<long>{2023});
    EXPECT_EQ(imageManager->requests().size(), 6u);
}

// Each entry opens the main app on its own photo, its identifier encoded for
// a query.
TEST_F(BundledMemories, EveryEntryLinksToItsPhoto) {
    add({{"MY PHOTO/L0/001", local(2023, 6, 15, 8)}, {"ANOTHER#1/L0/001", local(2021, 6, 15, 8)}});
    const auto shown = bundledTimeline();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& [id, url] : {std::pair<std::string, std::string>{
                                      "MY PHOTO/L0/001", "morvi://memory?id=MY%20PHOTO/L0/001"},
                                  {"ANOTHER#1/L0/001", "morvi://memory?id=ANOTHER%231/L0/001"}}) {
        const auto item = std::find_if(shown.begin(), shown.end(), [&id = id](const Shown& s) {
            return s.entry.localId == id;
        });
        ASSERT_NE(item, shown.end()) << id;
        EXPECT_NE(item->outline.find(".widgetURL(\"" + url + "\")"), std::string::npos)
            << item->outline;
    }
}

// ---- the stored image ----

// The quantisation tables of a JPEG, in natural (row by row) order, and
// which table each component uses.
struct QuantTables {
    std::vector<std::array<unsigned, 64>> tables;
    std::vector<int> componentTables;
};

struct JPEGErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

std::optional<QuantTables> quantTables(const Foundation::Data& jpeg) {
    jpeg_decompress_struct info{};
    JPEGErrorExit errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<JPEGErrorExit*>(common->err)->jump, 1);
    };
    errors.manager.output_message = [](j_common_ptr) {};
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.bytes(), static_cast<unsigned long>(jpeg.length()));
    jpeg_read_header(&info, TRUE);
    QuantTables result;
    for (const JQUANT_TBL* table : info.quant_tbl_ptrs) {
        if (!table)
            break;
        std::array<unsigned, 64> values{};
        std::copy(std::begin(table->quantval), std::end(table->quantval), values.begin());
        result.tables.push_back(values);
    }
    for (int c = 0; c < info.num_components; ++c)
        result.componentTables.push_back(info.comp_info[c].quant_tbl_no);
    jpeg_destroy_decompress(&info);
    return result;
}

// The example tables of the JPEG standard (ITU T.81, Annex K, tables K.1
// and K.2), row by row.
constexpr std::array<unsigned, 64> kAnnexKLuminance = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<unsigned, 64> kAnnexKChrominance = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// libjpeg's quality scaling: a percentage of the example table, 5000 / q
// below 50 and 200 - 2q from 50, rounded, kept within 1 and 255 (baseline).
std::array<unsigned, 64> scaledForQuality(const std::array<unsigned, 64>& base, int quality) {
    const unsigned scale = quality < 50 ? 5000u / static_cast<unsigned>(quality)
                                        : 200u - 2u * static_cast<unsigned>(quality);
    std::array<unsigned, 64> scaled{};
    for (std::size_t i = 0; i < 64; ++i)
        scaled[i] = std::clamp((base[i] * scale + 50u) / 100u, 1u, 255u);
    return scaled;
}

TEST_F(BundledMemories, KeepsTheImageAtTheTargetAsJPEGOfQualityEighty) {
    add({{identifier("WIDE"), local(2023, 6, 15, 8), PHAssetMediaType::image, false, false, 1600,
          1000}});

    const auto shown = bundledTimeline();

    ASSERT_EQ(shown.size(), 1u);
    const auto requests = imageManager->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].targetSize, (UIKit::CGSize{800, 800}));
    const auto& data = shown[0].entry.imageData;
    ASSERT_TRUE(looksLikeJPEG(data));
    // Aspect fill of 1600 x 1000 into 800 x 800.
    const auto image = UIKit::UIImage::imageWithData(*data);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (UIKit::CGSize{1280, 800}));

    const auto tables = quantTables(*data);
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->tables.size(), 2u);
    EXPECT_EQ(tables->tables[0], scaledForQuality(kAnnexKLuminance, 80));
    EXPECT_EQ(tables->tables[1], scaledForQuality(kAnnexKChrominance, 80));
    EXPECT_EQ(tables->componentTables, (std::vector<int>{0, 1, 1}));
}

} // namespace
