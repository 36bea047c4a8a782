// How a share ends as the host app sees it: one completion, no items handed
// back, then at most one URL; and a pending hand-off that does not keep the
// controller alive.

#include "ScriptedExtensionContext.h"
#include "ShareFixture.h"

using Foundation::Data;

namespace {

// One share with a single item: the types of its attachments and the URLs the application should
// have opened by the end, empty for a plain end.
struct EndingCase {
    std::string name;
    std::vector<std::string> attachmentTypes; // each delivered as its own content
    std::vector<std::string> opened;
};

// GoogleTest finds this by its name and argument types, and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class ShareEndingTest : public ShareFixture, public testing::WithParamInterface<EndingCase> {};

} // namespace

TEST_P(ShareEndingTest, OneCompletionWithNoItemsThenTheURL) {
    const EndingCase& c = GetParam();
    std::vector<std::shared_ptr<TestSupport::ScriptedItemProvider>> providers;
    auto item = Foundation::NSExtensionItem::make();
    // The list has to exist before the loop adds to it through the arrow.
    item->attachments = Providers{};
    for (const std::string& type : c.attachmentTypes) {
        providers.push_back(attachment({type}));
        item->attachments->push_back(providers.back());
    }
    auto scripted = TestSupport::ScriptedExtensionContext::make({item});
    startWithContext(scripted);
    // An attachment of no usable kind is never asked to load, so it has nothing to deliver; the
    // plain-text case takes this path.
    for (const auto& provider : providers)
        if (provider->hasPendingLoad())
            provider->deliver(fileURL("source", "CONTENT"));
    settle();
    EXPECT_TRUE(application->opened().empty())
        << "nothing is opened before the request is complete";
    // Until here the scripted context has kept the completion to itself, which lets the check
    // above tell opening after completion from opening too early.
    scripted->callBack();
    EXPECT_EQ(scripted->completionRequestCount(), 1);
    EXPECT_EQ(scripted->itemsReturned(), 0u);
    EXPECT_EQ(application->openedURLs(), c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ShareEndingTest,
    testing::Values(EndingCase{"NothingUsableEndsPlainly", {"public.plain-text"}, {}},
                    EndingCase{"AVideoOpensThePlainURL", {"public.mpeg-4"}, {"morvi://test"}},
                    EndingCase{"TwoImagesOpenTheCollage",
                               {"public.jpeg", "public.png"},
                               {"morvi://share?action=collage&count=2"}}),
    [](const auto& info) { return info.param.name; });

using ControllerLifetimeTest = ShareFixture;

TEST_F(ControllerLifetimeTest, APendingHandOffDoesNotKeepTheControllerAlive) {
    auto scripted = TestSupport::ScriptedExtensionContext::make({});
    startWithContext(scripted); // an empty share: its plain end has run
    // The empty share's end was also a request, but callBack below returns 1: only this hand-off
    // left a completion to run.
    controller->completeAndOpen("collage", 2);
    const std::weak_ptr<ShareViewController> weak = controller;
    // The window and the fixture are the two owners. Nothing is settled before the check, so a
    // strong reference in the pending completion would show up as a controller still alive.
    window->setRootViewController(nullptr);
    controller.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(scripted->callBack(), 1u);
    EXPECT_TRUE(application->opened().empty());
}
