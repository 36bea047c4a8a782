#pragma once
// Layout anchors: one attribute (an edge, a centre or a dimension) of a view
// or a layout guide, from which constraints are made. An anchor refers to its
// item weakly; it is a plain value.

#include <UIKit/CGGeometry.h>
#include <memory>

namespace UIKit {

class NSLayoutConstraint;

enum class NSLayoutAttribute {
    notAnAttribute = 0,
    left = 1,
    right = 2,
    top = 3,
    bottom = 4,
    leading = 5,
    trailing = 6,
    width = 7,
    height = 8,
    centerX = 9,
    centerY = 10,
};

enum class NSLayoutRelation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };

// What constraints can be made between: views and layout guides.
class LayoutItem {
public:
    virtual ~LayoutItem() = default;
    // The view whose tree the item lays out in: the view itself, or the
    // guide's owning view.
    virtual const class UIView* layoutOwnerView() const = 0;

protected:
    LayoutItem() = default;
};

class NSLayoutAnchor {
public:
    NSLayoutAnchor(std::weak_ptr<LayoutItem> item, NSLayoutAttribute attribute)
        : m_item(std::move(item)), m_attribute(attribute) {}

    std::shared_ptr<LayoutItem> item() const { return m_item.lock(); }
    NSLayoutAttribute attribute() const { return m_attribute; }

    // this = anchor + constant (and the inequalities).
    std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const NSLayoutAnchor& anchor,
                                                                CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint>
    constraintGreaterThanOrEqualToAnchor(const NSLayoutAnchor& anchor, CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint>
    constraintLessThanOrEqualToAnchor(const NSLayoutAnchor& anchor, CGFloat constant = 0) const;

    // Dimension anchors: this = anchor * multiplier + constant, or a fixed size.
    std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const NSLayoutAnchor& anchor,
                                                                CGFloat multiplier,
                                                                CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint>
    constraintGreaterThanOrEqualToConstant(CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualToConstant(CGFloat constant) const;

private:
    std::weak_ptr<LayoutItem> m_item;
    NSLayoutAttribute m_attribute;
};

} // namespace UIKit
