// A large share under load: 500 attachments of every kind, some of whose loads
// fail, called back in random order from a pool of threads. Images must come
// out dense and in attachment order; every video, font and audio file must be
// one whole copy of one of its sources (they share names, and the last
// complete copy wins); the hand-off must be the collage with the image count.
// Run under ThreadSanitizer as well.

#include "ShareFixture.h"

#include <algorithm>
#include <random>
#include <thread>

using Foundation::Data;
using Foundation::NSError;
using Foundation::NSSecureCoding;
using Foundation::URL;

namespace {

const NSError kLoadFailed{"test", 1, "load failed"};

struct Planned {
    std::shared_ptr<TestSupport::ScriptedItemProvider> provider;
    NSSecureCoding item;
    std::optional<NSError> error;
};

} // namespace

using ShareLoadTest = ShareFixture;

TEST_F(ShareLoadTest, FiveHundredMixedAttachmentsFromManyThreads) {
    constexpr int kAttachments = 500;
    constexpr int kThreads = 8;
    std::mt19937 random(20240612);

    // Several sources per shared name, each a different byte throughout, so
    // that a file mixing two of them is caught.
    std::map<std::string, std::vector<std::string>> sourcesByName;
    auto source = [&](const std::string& storedName, const std::string& extension) {
        auto& sources = sourcesByName[storedName];
        const std::string content(256 << 10, static_cast<char>('a' + sources.size() % 26));
        const std::string fileName =
            storedName + "-" + std::to_string(sources.size()) + "." + extension;
        sources.push_back(content);
        return fileURL(fileName, content);
    };

    std::vector<Planned> plan;
    std::vector<std::string> expectedImages;
    Providers providers;
    for (int i = 0; i < kAttachments; ++i) {
        Planned p;
        switch (i % 10) {
        case 0:
        case 1:
        case 2: { // an image, as bytes, as a file, or a load that fails
            p.provider = attachment({"public.jpeg"});
            const std::string content = "image " + std::to_string(i);
            if (i % 3 == 0) {
                p.item = Data::fromString(content);
                expectedImages.push_back(content);
            } else if (i % 3 == 1) {
                p.item = fileURL("image" + std::to_string(i) + ".jpg", content);
                expectedImages.push_back(content);
            } else {
                p.error = kLoadFailed;
            }
            break;
        }
        case 3:
            p.provider = attachment({"com.apple.quicktime-movie"});
            p.item = source("sharedVideo.mp4", "mov");
            break;
        case 4:
            p.provider = attachment({"public.matroska-video"});
            if (i % 20 == 4)
                p.error = kLoadFailed;
            else
                p.item = source("sharedVideo.mp4", "mkv");
            break;
        case 5:
            p.provider = attachment({"public.truetype-ttf-font"});
            p.item = source("sharedFont.ttf", "ttf");
            break;
        case 6:
            p.provider = attachment({"public.opentype-font"});
            p.item = source("sharedFont.otf", "otf");
            break;
        case 7:
            p.provider = attachment({"public.mp3"});
            p.item = source("sharedAudio.mp3", "mp3");
            break;
        case 8:
            p.provider = attachment({"com.microsoft.waveform-audio"});
            p.item = i % 20 == 8 ? NSSecureCoding(Data::fromString("not a file"))
                                 : source("sharedAudio.wav", "wav");
            break;
        default:
            p.provider = attachment({"public.plain-text"});
            break;
        }
        providers.push_back(p.provider);
        plan.push_back(std::move(p));
    }
    // Spread over several input items, so the flat index runs across them.
    std::vector<Providers> items;
    for (int first = 0; first < kAttachments; first += 125)
        items.emplace_back(providers.begin() + first, providers.begin() + first + 125);
    start(items);

    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (plan[i].provider->hasPendingLoad())
            order.push_back(i);
    std::shuffle(order.begin(), order.end(), random);
    const TestSupport::ScopedRecordingConsole console;
    {
        std::vector<std::jthread> pool;
        for (int t = 0; t < kThreads; ++t)
            pool.emplace_back([&, t] {
                for (std::size_t k = static_cast<std::size_t>(t); k < order.size(); k += kThreads)
                    plan[order[k]].provider->deliverHere(plan[order[k]].item, plan[order[k]].error);
            });
    }
    settle();
    EXPECT_EQ(console.output(), "") << "no save failed";

    for (std::size_t k = 0; k < expectedImages.size(); ++k)
        EXPECT_EQ(containerFile("sharedImage_" + std::to_string(k) + ".png"), expectedImages[k])
            << k;
    EXPECT_FALSE(std::filesystem::exists(
        containerPath / ("sharedImage_" + std::to_string(expectedImages.size()) + ".png")));
    for (const auto& [name, sources] : sourcesByName) {
        const std::string stored = containerFile(name);
        EXPECT_NE(std::find(sources.begin(), sources.end(), stored), sources.end())
            << name << " holds one whole source, not a mix (" << stored.size() << " bytes)";
    }
    std::string expectedListing;
    std::vector<std::string> names;
    for (std::size_t k = 0; k < expectedImages.size(); ++k)
        names.push_back("sharedImage_" + std::to_string(k) + ".png");
    for (const auto& entry : sourcesByName)
        names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    for (const auto& name : names)
        expectedListing += (expectedListing.empty() ? "" : " ") + name;
    EXPECT_EQ(containerListing(), expectedListing) << "nothing else, no temporary file";

    EXPECT_EQ(controller->savedImageCount, static_cast<std::int64_t>(expectedImages.size()));
    EXPECT_EQ(completions(), 1);
    EXPECT_EQ(application->openedURLs(),
              std::vector<std::string>{"morvi://share?action=collage&count=" +
                                       std::to_string(expectedImages.size())});
}
