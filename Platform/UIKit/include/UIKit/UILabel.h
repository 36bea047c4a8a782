#pragma once
// A label: text in a font and colour, on one line or on as many as it needs.
// Its intrinsic size is its text's size; with numberOfLines other than 1 it
// wraps at the width layout leaves it, and its height follows from that (the
// layout engine asks intrinsicContentSizeForWidth once it knows the width).
// Takes no touches. Main thread only.

#include <UIKit/NSLineBreakMode.h>
#include <UIKit/NSTextAlignment.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIView.h>
#include <string>

namespace UIKit {

class UILabel : public UIView {
public:
    static std::shared_ptr<UILabel> make() { return std::shared_ptr<UILabel>(new UILabel()); }
    std::string className() const override { return "UILabel"; }

    const std::string& text() const { return m_text; }
    void setText(std::string text) {
        m_text = std::move(text);
        setNeedsLayout();
    }
    UIFont font = UIFont::systemFontOfSize(UIFont::kDefaultPointSize);
    UIColor textColor = UIColor::labelColor();
    // 0: as many lines as the text needs.
    int numberOfLines = 1;
    NSTextAlignment textAlignment = NSTextAlignment::natural;
    NSLineBreakMode lineBreakMode = NSLineBreakMode::byTruncatingTail;

    CGSize intrinsicContentSize() const override;
    CGSize intrinsicContentSizeForWidth(CGFloat width) const override;
    bool hasWidthDependentIntrinsicHeight() const override { return numberOfLines != 1; }
    std::string contentDescription() const override;

private:
    UILabel() : UIView(CGRectZero) { userInteractionEnabled = false; }
    std::string m_text;
};

} // namespace UIKit
