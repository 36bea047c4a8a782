/*
 * Builds the choice sheet and turns taps into callbacks. make constructs the view, then
 * buildChoiceUI lays out the card and makes one button per entry of kRows. A tap on a row travels
 * through the selector "actionTapped:" to onAction with that row's string; a tap elsewhere passes
 * the gesture filter and reaches onCancel through "cancelTapped". The constructor registers both
 * selectors, so the names used while building must match it. The card is left at its lowered
 * position, and the presenter moves it through cardBottom.
 */
#include "ShareChoiceView.h"

#include <Foundation/Locale.h>
#include <Foundation/Print.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UILabel.h>
#include <UIKit/UILayoutGuide.h>
#include <UIKit/UIStackView.h>
#include <UIKit/UIViewAnimation.h>

using UIKit::CGRectContainsPoint;
using UIKit::NSLayoutConstraint;
using UIKit::UIColor;
using UIKit::UIFont;
using UIKit::UIImage;
using UIKit::UIImageView;
using UIKit::UILabel;
using UIKit::UIStackView;
using UIKit::UIView;

namespace {

// One entry of the sheet. Both titles are kept because the language is chosen only when the sheet
// is built.
struct Row {
    // Text for a label, here an emoji, not the name of an image.
    const char* icon;
    const char* russianTitle;
    const char* englishTitle;
    // Reported to onAction unchanged and never shown; the controller puts it in the URL that opens
    // the main app, so the two sides must agree on it.
    const char* action;
};

// Array order is the order on screen, top to bottom. A new entry needs no other change in the
// sheet, since the loop in buildChoiceUI reads the whole table.
const Row kRows[] = {
    {"\u2702\uFE0F", "Удалить фон", "Remove background", "removebg"},
    {"\U0001F9FD", "Удалить объект", "Remove object", "removeobject"},
    {"\u2728", "Редактор", "Editor", "igtext"},
    {"\U0001F3A8", "Фильтры", "Filters", "filter"},
};

} // namespace

// Only the first preferred language counts, by prefix: "ru-RU" gives Russian, while a list of
// "en-US" then "ru-RU" gives English.
std::string localizedText(const std::string& russian, const std::string& english) {
    const auto languages = Foundation::Locale::preferredLanguages();
    // An empty list is read as English; front() on an empty vector would be undefined.
    const std::string first = languages.empty() ? "en" : languages.front();
    return first.starts_with("ru") ? russian : english;
}

// Starts with an empty frame, as the presenter's constraints give the size. The handlers capture
// this because no shared pointer to the sheet exists during construction.
ShareChoiceView::ShareChoiceView(ActionCallback onActionCallback, CancelCallback onCancelCallback)
    : UIView(UIKit::CGRectZero), onAction(std::move(onActionCallback)),
      onCancel(std::move(onCancelCallback)), card(UIView::make()) {
    registerSelector<std::shared_ptr<UIKit::UIControl>>(
        "actionTapped:", [this](const std::shared_ptr<UIKit::UIControl>& sender) {
            // The sender arrives as a plain control; one that is not a row has no action to report
            // and is ignored.
            if (auto button = std::dynamic_pointer_cast<ActionButton>(sender))
                actionTapped(button);
        });
    registerSelector("cancelTapped", [this] { cancelTapped(); });
}

std::shared_ptr<ShareChoiceView> ShareChoiceView::make(const std::shared_ptr<UIImage>& image,
                                                       ActionCallback onAction,
                                                       CancelCallback onCancel) {
    auto sheet = std::shared_ptr<ShareChoiceView>(
        new ShareChoiceView(std::move(onAction), std::move(onCancel)));
    sheet->setBackgroundColor(UIColor::clearColor());
    // Must follow the creation of the shared pointer: building calls sharedView() to make the
    // sheet a target and a delegate.
    sheet->buildChoiceUI(image);
    return sheet;
}

std::shared_ptr<ShareChoiceView>
ShareChoiceView::initWithCoder(const std::shared_ptr<Foundation::NSCoder>&) {
    Foundation::fatalError("init(coder:) has not been implemented");
}

std::shared_ptr<ShareChoiceView::ActionButton>
ShareChoiceView::ActionButton::initWithCoder(const std::shared_ptr<Foundation::NSCoder>&) {
    Foundation::fatalError("init(coder:) has not been implemented");
}

// Meant to run once per sheet, since each run adds another recognizer and another set of views.
// Views join the hierarchy before their constraints are activated, because a constraint needs a
// common ancestor.
void ShareChoiceView::buildChoiceUI(const std::shared_ptr<UIImage>& image) {
    const auto self = std::static_pointer_cast<ShareChoiceView>(sharedView());

    // 1. Taps off the card cancel.
    auto tap = UIKit::UITapGestureRecognizer::make(self, "cancelTapped");
    // Touches still reach the view under them after the tap is recognized.
    tap->cancelsTouchesInView = false;
    // Without the delegate, a tap on the card or a row would also count as a cancel.
    tap->delegate = std::static_pointer_cast<UIKit::UIGestureRecognizerDelegate>(self);
    addGestureRecognizer(tap);

    // 2. The card, rounded at its two top corners, 400 points below its place.
    card->translatesAutoresizingMaskIntoConstraints = false;
    card->setBackgroundColor(UIColor::secondarySystemBackgroundColor());
    card->layer().cornerRadius = 24;
    card->layer().maskedCorners = 3;
    addSubview(card);
    // A positive constant pushes the card down. The constraint is kept in a member so the
    // presenter can animate its constant from 400 to 0.
    cardBottom = card->bottomAnchor().constraintEqualToAnchor(bottomAnchor(), 400);
    NSLayoutConstraint::activateConstraints({
        card->leadingAnchor().constraintEqualToAnchor(leadingAnchor()),
        card->trailingAnchor().constraintEqualToAnchor(trailingAnchor()),
        cardBottom,
    });

    // 3. Grabber.
    auto grabber = UIView::make();
    grabber->translatesAutoresizingMaskIntoConstraints = false;
    grabber->setBackgroundColor(UIColor::tertiaryLabelColor());
    // Half the grabber's height of 5, which makes its ends round.
    grabber->layer().cornerRadius = 2.5;

    // 4. Preview.
    auto preview = UIImageView::make(image);
    preview->translatesAutoresizingMaskIntoConstraints = false;
    preview->contentMode = UIKit::UIViewContentMode::scaleAspectFill;
    // Aspect fill lets a non-square image overflow the square, so the excess is clipped.
    preview->setClipsToBounds(true);
    preview->layer().cornerRadius = 14;

    // 5. Question.
    auto question = UILabel::make();
    question->translatesAutoresizingMaskIntoConstraints = false;
    question->setText(localizedText("Что хотите сделать?", "What do you want to do?"));
    question->font = UIFont::systemFontOfSize(20, UIKit::UIFontWeightBold);
    question->textColor = UIColor::labelColor();
    question->numberOfLines = 0;

    // 6. Rows, each title chosen just before its row is built.
    std::vector<std::shared_ptr<UIView>> rows;
    for (const Row& row : kRows) {
        const std::string title = localizedText(row.russianTitle, row.englishTitle);
        rows.push_back(makeActionButton(row.icon, title, row.action));
    }

    // 7. Stack.
    auto stack = UIStackView::make(rows);
    stack->translatesAutoresizingMaskIntoConstraints = false;
    stack->setAxis(UIKit::UILayoutConstraintAxis::vertical);
    stack->setSpacing(10);

    // 8. and 9.
    card->addSubview(grabber);
    card->addSubview(preview);
    card->addSubview(question);
    card->addSubview(stack);
    // The card has no height of its own; this chain from top to bottom sets it. With four rows it
    // is 28 + 76 + 16 + 22 + 270 + 16 = 428 points plus the question's height and the bottom safe
    // area, where 270 is four rows of 60 and three gaps of 10.
    NSLayoutConstraint::activateConstraints({
        grabber->topAnchor().constraintEqualToAnchor(card->topAnchor(), 8),
        grabber->centerXAnchor().constraintEqualToAnchor(card->centerXAnchor()),
        grabber->widthAnchor().constraintEqualToConstant(38),
        grabber->heightAnchor().constraintEqualToConstant(5),
        preview->topAnchor().constraintEqualToAnchor(card->topAnchor(), 28),
        preview->centerXAnchor().constraintEqualToAnchor(card->centerXAnchor()),
        preview->widthAnchor().constraintEqualToConstant(kPreviewSide),
        preview->heightAnchor().constraintEqualToConstant(kPreviewSide),
        question->topAnchor().constraintEqualToAnchor(preview->bottomAnchor(), 16),
        question->centerXAnchor().constraintEqualToAnchor(card->centerXAnchor()),
        question->leadingAnchor().constraintGreaterThanOrEqualToAnchor(card->leadingAnchor(), 20),
        stack->topAnchor().constraintEqualToAnchor(question->bottomAnchor(), 22),
        stack->leadingAnchor().constraintEqualToAnchor(card->leadingAnchor(), 20),
        stack->trailingAnchor().constraintEqualToAnchor(card->trailingAnchor(), -20),
        stack->bottomAnchor().constraintEqualToAnchor(card->safeAreaLayoutGuide()->bottomAnchor(),
                                                      -16),
    });
}

std::shared_ptr<ShareChoiceView::ActionButton>
ShareChoiceView::makeActionButton(const std::string& icon, const std::string& title,
                                  const std::string& action) {
    auto button = ActionButton::make(action);
    button->translatesAutoresizingMaskIntoConstraints = false;
    button->setBackgroundColor(UIColor::tertiarySystemBackgroundColor());
    button->layer().cornerRadius = 16;
    // Only the height is fixed here; the width comes from the stack.
    button->heightAnchor().constraintEqualToConstant(60)->setActive(true);

    auto iconLabel = UILabel::make();
    iconLabel->translatesAutoresizingMaskIntoConstraints = false;
    iconLabel->setText(icon);
    iconLabel->font = UIFont::systemFontOfSize(26, UIKit::UIFontWeightRegular);

    auto titleLabel = UILabel::make();
    titleLabel->translatesAutoresizingMaskIntoConstraints = false;
    titleLabel->setText(title);
    titleLabel->font = UIFont::systemFontOfSize(17, UIKit::UIFontWeightSemibold);
    titleLabel->textColor = UIColor::labelColor();

    auto chevron = UIImageView::make(UIImage::systemImageNamed("chevron.right"));
    chevron->translatesAutoresizingMaskIntoConstraints = false;
    chevron->tintColor = UIColor::tertiaryLabelColor();

    button->addSubview(iconLabel);
    button->addSubview(titleLabel);
    button->addSubview(chevron);
    NSLayoutConstraint::activateConstraints({
        iconLabel->leadingAnchor().constraintEqualToAnchor(button->leadingAnchor(), 18),
        iconLabel->centerYAnchor().constraintEqualToAnchor(button->centerYAnchor()),
        titleLabel->leadingAnchor().constraintEqualToAnchor(iconLabel->trailingAnchor(), 14),
        titleLabel->centerYAnchor().constraintEqualToAnchor(button->centerYAnchor()),
        chevron->trailingAnchor().constraintEqualToAnchor(button->trailingAnchor(), -18),
        chevron->centerYAnchor().constraintEqualToAnchor(button->centerYAnchor()),
    });

    // Fires when the finger lifts inside the row, so sliding off before release chooses nothing.
    button->addTarget(sharedView(), "actionTapped:", UIKit::UIControlEventTouchUpInside);
    return button;
}

bool ShareChoiceView::gestureRecognizerShouldReceiveTouch(const UIKit::UIGestureRecognizer&,
                                                          const UIKit::UITouch& touch) {
    // Measured in the sheet's coordinates, the same space as card->frame(), since the card is its
    // direct subview.
    const UIKit::CGPoint location = touch.locationInView(this);
    return !CGRectContainsPoint(card->frame(), location);
}

void ShareChoiceView::actionTapped(const std::shared_ptr<ActionButton>& sender) {
    // Only reports; what happens to the sheet is left to the callback, which must be set, as
    // calling an empty std::function throws.
    onAction(sender->action);
}

void ShareChoiceView::cancelTapped() {
    onCancel();
}

void ShareChoiceView::ActionButton::setHighlighted(bool highlighted) {
    // The base class stores the state first, because the animation block below reads it back to
    // pick the opacity.
    UIControl::setHighlighted(highlighted);
    UIView::animateWithDuration(0.12, [this] { setAlpha(UIControl::isHighlighted() ? 0.6 : 1.0); });
}
