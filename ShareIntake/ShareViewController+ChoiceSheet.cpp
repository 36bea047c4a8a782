// The choice sheet for a share of one image: dim the view, slide the card up,
// and hand the chosen action (or a cancel) to the hand-off.

#include "ShareChoiceView.h"
#include "ShareViewController.h"

#include <UIKit/NSLayoutConstraint.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIViewAnimation.h>

using UIKit::NSLayoutConstraint;
using UIKit::UIColor;
using UIKit::UIView;

void ShareViewController::presentChoiceSheet() {
    // 1. and 2. Without a readable preview the editor opens at once.
    const auto preview = loadPreviewImage();
    if (!preview) {
        completeAndOpen("igtext", savedImageCount);
        return;
    }

    // 3. Dim at once.
    view()->setBackgroundColor(UIColor::blackColor().colorWithAlphaComponent(0.35));

    // 4. The callbacks hold the controller weakly, each on its own.
    const std::weak_ptr<ShareViewController> weakForAction =
        std::static_pointer_cast<ShareViewController>(shared_from_this());
    const std::weak_ptr<ShareViewController> weakForCancel = weakForAction;
    auto sheet = ShareChoiceView::make(
        preview,
        [weakForAction](const std::string& action) {
            const auto self = weakForAction.lock();
            if (!self)
                return;
            self->completeAndOpen(action, self->savedImageCount);
        },
        [weakForCancel] {
            if (const auto self = weakForCancel.lock())
                self->finishRequest();
        });

    // 5. The sheet covers the root view.
    sheet->translatesAutoresizingMaskIntoConstraints = false;
    view()->addSubview(sheet);
    NSLayoutConstraint::activateConstraints({
        sheet->leadingAnchor().constraintEqualToAnchor(view()->leadingAnchor()),
        sheet->trailingAnchor().constraintEqualToAnchor(view()->trailingAnchor()),
        sheet->bottomAnchor().constraintEqualToAnchor(view()->bottomAnchor()),
        sheet->topAnchor().constraintEqualToAnchor(view()->topAnchor()),
    });

    // 6. The card in its build position, 400 points below.
    sheet->layoutIfNeeded();

    // 7. and 8. Slide it up.
    if (sheet->cardBottom)
        sheet->cardBottom->setConstant(0);
    UIView::animateWithDuration(
        0.32, 0, 0.9, 0.4, UIKit::UIViewAnimationOptionCurveEaseOut,
        [sheet] { sheet->layoutIfNeeded(); }, nullptr);
}
