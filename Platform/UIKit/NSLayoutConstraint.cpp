/*
 * Creates layout constraints and switches them on and off. The anchor methods are shorthands that
 * all end in constraintWithItem(), which just fills in a constraint. Activating one stores it in
 * the list of the view behind its first item and asks that view for layout; deactivating takes it
 * out again.
 */
#include <UIKit/NSLayoutConstraint.h>
#include <UIKit/UILayoutGuide.h>
#include <UIKit/UIView.h>
#include <algorithm>

namespace UIKit {

namespace {

// The view that keeps an active constraint: the first item's view, or the
// view that owns the first item's guide.
std::shared_ptr<UIView> keeperOf(const std::shared_ptr<LayoutItem>& item) {
    // A null item fails both casts and so has no keeper.
    if (auto view = std::dynamic_pointer_cast<UIView>(item))
        return view;
    if (auto guide = std::dynamic_pointer_cast<UILayoutGuide>(item))
        return guide->owningView();
    return nullptr;
}

} // namespace

std::shared_ptr<NSLayoutConstraint> NSLayoutConstraint::constraintWithItem(
    const std::shared_ptr<LayoutItem>& firstItem, NSLayoutAttribute firstAttribute,
    NSLayoutRelation relation, const std::shared_ptr<LayoutItem>& secondItem,
    NSLayoutAttribute secondAttribute, CGFloat multiplier, CGFloat constant) {
    // It has to be owned by a shared_ptr from the start, because setActive() calls
    // shared_from_this().
    auto constraint = std::shared_ptr<NSLayoutConstraint>(new NSLayoutConstraint());
    constraint->m_firstItem = firstItem;
    constraint->m_firstAttribute = firstAttribute;
    constraint->m_relation = relation;
    constraint->m_secondItem = secondItem;
    // Without a second item the attribute passed in is dropped, so the constraint compares with
    // the constant alone.
    constraint->m_secondAttribute =
        secondItem ? secondAttribute : NSLayoutAttribute::notAnAttribute;
    constraint->m_multiplier = multiplier;
    constraint->m_constant = constant;
    return constraint;
}

void NSLayoutConstraint::activateConstraints(
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    // Null entries are skipped. The order counts: constraints with the same keeper are stored in
    // the order given here.
    for (const auto& constraint : constraints)
        if (constraint)
            constraint->setActive(true);
}

void NSLayoutConstraint::deactivateConstraints(
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints)
        if (constraint)
            constraint->setActive(false);
}

// Finds the keeper from the first item both times, so a constraint is removed from the same list
// it was added to.
void NSLayoutConstraint::setActive(bool active) {
    // Without this, activating twice would store the constraint twice.
    if (active == m_active)
        return;
    const auto keeper = keeperOf(firstItem());
    if (!keeper)
        return; // an item is gone: nothing to keep it
    // When no keeper was found, the return above left m_active as it was.
    auto& kept = keeper->m_constraints;
    if (active) {
        // The list shares ownership, so an active constraint lives on when the caller lets go of
        // its own pointer.
        kept.push_back(shared_from_this());
    } else {
        // Removes by pointer identity, so another constraint with equal values stays.
        kept.erase(std::remove(kept.begin(), kept.end(), shared_from_this()), kept.end());
    }
    m_active = active;
    // Comes after the list has changed, so the layout it asks for works with the new set.
    keeper->setNeedsLayout();
}

// The offset is added to the other anchor: a constant of 8 against an edge at 100 gives 108.
std::shared_ptr<NSLayoutConstraint>
NSLayoutAnchor::constraintEqualToAnchor(const NSLayoutAnchor& anchor, CGFloat constant) const {
    return NSLayoutConstraint::constraintWithItem(item(), m_attribute, NSLayoutRelation::equal,
                                                  anchor.item(), anchor.attribute(), 1, constant);
}

std::shared_ptr<NSLayoutConstraint>
NSLayoutAnchor::constraintGreaterThanOrEqualToAnchor(const NSLayoutAnchor& anchor,
                                                     CGFloat constant) const {
    return NSLayoutConstraint::constraintWithItem(item(), m_attribute,
                                                  NSLayoutRelation::greaterThanOrEqual,
                                                  anchor.item(), anchor.attribute(), 1, constant);
}

// To stay inside a trailing or bottom edge the constant is negative: -8 against an edge at 100
// allows at most 92.
std::shared_ptr<NSLayoutConstraint>
NSLayoutAnchor::constraintLessThanOrEqualToAnchor(const NSLayoutAnchor& anchor,
                                                  CGFloat constant) const {
    return NSLayoutConstraint::constraintWithItem(item(), m_attribute,
                                                  NSLayoutRelation::lessThanOrEqual, anchor.item(),
                                                  anchor.attribute(), 1, constant);
}

// The multiplier comes before the constant and scales the other anchor only: 0.5 and 8 against a
// width of 100 give 58.
std::shared_ptr<NSLayoutConstraint>
NSLayoutAnchor::constraintEqualToAnchor(const NSLayoutAnchor& anchor, CGFloat multiplier,
                                        CGFloat constant) const {
    return NSLayoutConstraint::constraintWithItem(item(), m_attribute, NSLayoutRelation::equal,
                                                  anchor.item(), anchor.attribute(), multiplier,
                                                  constant);
}

// With a null second item the constant is the whole right side, which suits a fixed width or
// height.
std::shared_ptr<NSLayoutConstraint>
NSLayoutAnchor::constraintEqualToConstant(CGFloat constant) const {
    return NSLayoutConstraint::constraintWithItem(item(), m_attribute, NSLayoutRelation::equal,
                                                  nullptr, NSLayoutAttribute::notAnAttribute, 1,
                                                  constant);
}

// A lower bound: the anchor may be larger than the constant, and other constraints or the
// intrinsic size settle by how much.
std::shared_ptr<NSLayoutConstraint>
NSLayoutAnchor::constraintGreaterThanOrEqualToConstant(CGFloat constant) const {
    return NSLayoutConstraint::constraintWithItem(item(), m_attribute,
                                                  NSLayoutRelation::greaterThanOrEqual, nullptr,
                                                  NSLayoutAttribute::notAnAttribute, 1, constant);
}

std::shared_ptr<NSLayoutConstraint>
NSLayoutAnchor::constraintLessThanOrEqualToConstant(CGFloat constant) const {
    return NSLayoutConstraint::constraintWithItem(item(), m_attribute,
                                                  NSLayoutRelation::lessThanOrEqual, nullptr,
                                                  NSLayoutAttribute::notAnAttribute, 1, constant);
}

} // namespace UIKit
