#pragma once
// A layout constraint: firstItem.attribute relation secondItem.attribute *
// multiplier + constant, at a priority (1000 is required). It refers to its
// items weakly; once active it is kept by the view that owns its first item,
// and it takes part in every layout pass of that view's tree. A changed
// constant or priority takes effect at the next layout pass. Main thread only.

#include <UIKit/NSLayoutAnchor.h>
#include <memory>
#include <vector>

namespace UIKit {

inline constexpr float UILayoutPriorityRequired = 1000;
inline constexpr float UILayoutPriorityDefaultHigh = 750;
inline constexpr float UILayoutPriorityDefaultLow = 250;

class NSLayoutConstraint : public std::enable_shared_from_this<NSLayoutConstraint> {
public:
    static std::shared_ptr<NSLayoutConstraint>
    constraintWithItem(const std::shared_ptr<LayoutItem>& firstItem,
                       NSLayoutAttribute firstAttribute, NSLayoutRelation relation,
                       const std::shared_ptr<LayoutItem>& secondItem,
                       NSLayoutAttribute secondAttribute, CGFloat multiplier, CGFloat constant);

    // Activates the constraints in the order given.
    static void
    activateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
    static void
    deactivateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);

    std::shared_ptr<LayoutItem> firstItem() const { return m_firstItem.lock(); }
    NSLayoutAttribute firstAttribute() const { return m_firstAttribute; }
    NSLayoutRelation relation() const { return m_relation; }
    std::shared_ptr<LayoutItem> secondItem() const { return m_secondItem.lock(); }
    NSLayoutAttribute secondAttribute() const { return m_secondAttribute; }
    CGFloat multiplier() const { return m_multiplier; }

    CGFloat constant() const { return m_constant; }
    void setConstant(CGFloat constant) { m_constant = constant; }
    float priority() const { return m_priority; }
    void setPriority(float priority) { m_priority = priority; }

    bool isActive() const { return m_active; }
    void setActive(bool active);

private:
    NSLayoutConstraint() = default;

    std::weak_ptr<LayoutItem> m_firstItem;
    NSLayoutAttribute m_firstAttribute = NSLayoutAttribute::notAnAttribute;
    NSLayoutRelation m_relation = NSLayoutRelation::equal;
    std::weak_ptr<LayoutItem> m_secondItem;
    NSLayoutAttribute m_secondAttribute = NSLayoutAttribute::notAnAttribute;
    CGFloat m_multiplier = 1;
    CGFloat m_constant = 0;
    float m_priority = UILayoutPriorityRequired;
    bool m_active = false;
};

} // namespace UIKit
