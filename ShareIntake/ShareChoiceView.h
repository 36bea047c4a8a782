#pragma once
// The choice sheet for a share of one image: a clear view over the dimmed
// controller view, with a card at its bottom that shows a grabber, a square
// preview of the image, the question and four action rows. A tap on a row
// reports the row's action; a tap anywhere off the card reports a cancel.
// Built entirely in code; main thread only. The sheet holds its callbacks and
// its card; whoever presents it keeps no reference to it.

#include <Foundation/NSCoder.h>
#include <UIKit/NSLayoutConstraint.h>
#include <UIKit/UIControl.h>
#include <UIKit/UIGestureRecognizer.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIView.h>
#include <functional>
#include <memory>
#include <string>

class ShareChoiceView final : public UIKit::UIView, public UIKit::UIGestureRecognizerDelegate {
public:
    using ActionCallback = std::function<void(const std::string& action)>;
    using CancelCallback = std::function<void()>;

    // The preview's side in points, and in pixels on the densest screens (3
    // pixels a point), the size at which the store decodes the preview.
    static constexpr UIKit::CGFloat kPreviewSide = 76;
    static constexpr UIKit::CGFloat kPreviewPixels = kPreviewSide * 3;

    static std::shared_ptr<ShareChoiceView> make(const std::shared_ptr<UIKit::UIImage>& image,
                                                 ActionCallback onAction, CancelCallback onCancel);
    // Restoring the sheet from an archive is not supported: it stops the process.
    [[noreturn]] static std::shared_ptr<ShareChoiceView>
    initWithCoder(const std::shared_ptr<Foundation::NSCoder>& coder);

    std::string className() const override { return "ShareChoiceView"; }

    const ActionCallback onAction;
    const CancelCallback onCancel;
    const std::shared_ptr<UIKit::UIView> card;
    std::shared_ptr<UIKit::NSLayoutConstraint> cardBottom;

    // The tap recognizer sees only touches that begin off the card.
    bool gestureRecognizerShouldReceiveTouch(const UIKit::UIGestureRecognizer& recognizer,
                                             const UIKit::UITouch& touch) override;

    // A row of the sheet: a control that fades while it is held down.
    class ActionButton final : public UIKit::UIControl {
    public:
        static std::shared_ptr<ActionButton> make(std::string action) {
            return std::shared_ptr<ActionButton>(new ActionButton(std::move(action)));
        }
        [[noreturn]] static std::shared_ptr<ActionButton>
        initWithCoder(const std::shared_ptr<Foundation::NSCoder>& coder);
        std::string className() const override { return "ShareChoiceView.ActionButton"; }

        const std::string action;

        bool isHighlighted() const override { return UIControl::isHighlighted(); }
        void setHighlighted(bool highlighted) override;

    private:
        explicit ActionButton(std::string action)
            : UIControl(UIKit::CGRectZero), action(std::move(action)) {
            // Lets UI automation find the row by the action it reports.
            accessibilityIdentifier = this->action;
        }
    };

private:
    ShareChoiceView(ActionCallback onAction, CancelCallback onCancel);

    void buildChoiceUI(const std::shared_ptr<UIKit::UIImage>& image);
    std::shared_ptr<ActionButton>
    makeActionButton(const std::string& icon, const std::string& title, const std::string& action);
    void actionTapped(const std::shared_ptr<ActionButton>& sender);
    void cancelTapped();
};

// The share extension's language rule: Russian when the most preferred
// language is Russian, English otherwise.
std::string localizedText(const std::string& russian, const std::string& english);
