/*
 * Turns a view tree into linear constraints, solves them and writes the resulting frames back.
 * layoutTree() lists the views and runs one Pass after another, each with a new solver and with
 * the label heights and safe-area insets worked out from the pass before. Within a pass, kept
 * frames go in first, then intrinsic sizes, safe-area guides and the views' constraints, so a
 * later required constraint is the one that gives way in a conflict. Once the inputs stop
 * changing, or the passes run out, guide frames are set, conflicts are reported and view frames
 * are stored.
 */
#include "LayoutEngine.h"

#include <UIKit/Layout/Solver.h>
#include <UIKit/NSLayoutConstraint.h>
#include <UIKit/UILayoutGuide.h>
#include <UIKit/UIView.h>
#include <UIKit/UIWindow.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace UIKit::detail {

namespace {

using Layout::Constraint;
using Layout::Expression;
using Layout::Variable;

// One item's rectangle as solver unknowns. The other edges and the centres are expressions over
// these four, so they need no constraints of their own: left 10 and width 40 give right 50 and
// centerX 30. Boxes are copied between maps, so a copied Variable has to stand for the same
// unknown as its source.
struct Box {
    Variable left{"left"}, top{"top"}, width{"width"}, height{"height"};
    Expression attribute(NSLayoutAttribute attribute) const {
        switch (attribute) {
        case NSLayoutAttribute::left:
        case NSLayoutAttribute::leading:
            return left;
        case NSLayoutAttribute::right:
        case NSLayoutAttribute::trailing:
            return left + width;
        case NSLayoutAttribute::top:
            return top;
        case NSLayoutAttribute::bottom:
            return top + height;
        case NSLayoutAttribute::width:
            return width;
        case NSLayoutAttribute::height:
            return height;
        case NSLayoutAttribute::centerX:
            return left + width * 0.5;
        case NSLayoutAttribute::centerY:
            return top + height * 0.5;
        case NSLayoutAttribute::notAnAttribute:
            break;
        }
        // No attribute counts as zero, which leaves just the constant on that side of a
        // constraint.
        return Expression(0.0);
    }
};

// Depth first, a view before its subviews and the root at the front. The order matters in
// conflicts: within one step of a pass, a superview's required constraints are added before those
// of its subviews.
void collect(UIView& view, std::vector<UIView*>& views) {
    views.push_back(&view);
    for (const auto& subview : view.subviews())
        collect(*subview, views);
}

// Snaps solver noise away while keeping exact binary fractions (half points).
double tidy(double value) {
    // Rounds to the nearest 1/1024: 99.99999 becomes 100, while 20.5 is 20992/1024 and stays
    // exact. The steady values also let layoutTree() compare the results of two passes with ==.
    return std::round(value * 1024.0) / 1024.0;
}

// Builds the constraint without adding it to a solver; the caller decides whether it is required
// or a preference.
Constraint relate(const Expression& lhs, NSLayoutRelation relation, const Expression& rhs) {
    switch (relation) {
    case NSLayoutRelation::lessThanOrEqual:
        return lhs <= rhs;
    case NSLayoutRelation::greaterThanOrEqual:
        return lhs >= rhs;
    case NSLayoutRelation::equal:
        break;
    }
    return lhs == rhs;
}

// What a required constraint says, in NSLayoutConstraint's terms, so that one
// the solver refuses can be named. The engine's own constraints (a frame kept,
// a size that is not negative, a safe-area guide) carry a note on why they
// are there.
struct Described {
    // The item pointers own nothing. They are read while the pass is adding constraints, since
    // require() turns a conflict into text at once.
    const LayoutItem* firstItem = nullptr;
    NSLayoutAttribute firstAttribute = NSLayoutAttribute::notAnAttribute;
    NSLayoutRelation relation = NSLayoutRelation::equal;
    const LayoutItem* secondItem = nullptr;
    NSLayoutAttribute secondAttribute = NSLayoutAttribute::notAnAttribute;
    CGFloat multiplier = 1;
    CGFloat constant = 0;
    const char* note = nullptr;
};

// By the enumerations' values: attributes count up from notAnAttribute (0),
// relations from lessThanOrEqual (-1).
const char* nameOf(NSLayoutAttribute attribute) {
    // Indexed by the raw value, so the names must stay in the enumeration's order and a new
    // attribute needs its name at the matching place.
    constexpr const char* kNames[] = {"notAnAttribute", "left",    "right",    "top",
                                      "bottom",         "leading", "trailing", "width",
                                      "height",         "centerX", "centerY"};
    return kNames[static_cast<int>(attribute)];
}

const char* nameOf(NSLayoutRelation relation) {
    // The + 1 below moves the relations' range from -1..1 to 0..2, so lessThanOrEqual (-1) picks
    // the first symbol.
    constexpr const char* kSymbols[] = {"<=", "==", ">="};
    return kSymbols[static_cast<int>(relation) + 1];
}

// A view by its class and address, as the OS's log names it; a guide by its view.
void writeItem(std::ostringstream& out, const LayoutItem* item) {
    // A dynamic_cast of null gives null, so a null item falls through both tests and is written as
    // "(gone)".
    if (const auto* view = dynamic_cast<const UIView*>(item))
        out << view->className() << ':' << static_cast<const void*>(view);
    else if (const auto* guide = dynamic_cast<const UILayoutGuide*>(item)) {
        writeItem(out, guide->layoutOwnerView());
        out << ".safeAreaLayoutGuide";
    } else
        out << "(gone)";
}

// "UILabel:0x….top == UIView:0x….bottom + 8", "UIView:0x….height == 300".
std::string describe(const Described& c) {
    std::ostringstream out;
    writeItem(out, c.firstItem);
    out << '.' << nameOf(c.firstAttribute) << ' ' << nameOf(c.relation) << ' ';
    // With a second item, a multiplier of 1 and a constant of 0 are left out. Without one, the
    // constant is the whole right side and is written even when it is 0.
    if (c.secondItem) {
        if (c.multiplier != 1)
            out << c.multiplier << " * ";
        writeItem(out, c.secondItem);
        out << '.' << nameOf(c.secondAttribute);
        // The sign is written as the operator and the number without it, so -8 reads " - 8" and
        // not " + -8".
        if (c.constant != 0)
            out << (c.constant < 0 ? " - " : " + ") << std::abs(c.constant);
    } else {
        out << c.constant;
    }
    if (c.note)
        out << " (" << c.note << ')';
    return out.str();
}

// What one pass takes from the frames of the pass before. Both maps are empty for the first pass,
// which therefore uses plain intrinsic heights and zero insets.
struct PassInputs {
    std::map<const UIView*, CGFloat> wrappedHeights;  // multi-line labels
    std::map<const UIView*, UIEdgeInsets> safeInsets; // views with a safe-area guide
};

// One complete solve of the tree. It keeps references to the root and the view list, so both must
// outlive it, and solve() has to run before frames, guides or reports are read.
class Pass {
public:
    // Every view gets its box before any constraint is built, so a view can refer to its
    // superview's box whatever the order of the list.
    Pass(UIView& root, const std::vector<UIView*>& views) : m_root(root), m_views(views) {
        for (UIView* view : views)
            m_boxes.emplace(view, Box{});
    }

    // The order decides who wins: a required constraint is refused if it conflicts with those
    // already in, so kept frames and non-negative sizes beat the app's constraints. The first and
    // third steps also fill m_itemBoxes, which addConstraints() looks items up in. Box values are
    // the solver's answer only after updateVariables().
    void solve(const PassInputs& inputs) {
        fixRootAndAutoresizedViews();
        addIntrinsicSizes(inputs);
        addSafeAreaGuides(inputs);
        addConstraints();
        m_solver.updateVariables();
    }

    CGRect frameInRootSpace(const UIView* view) const {
        // at() throws for a view that was not in the list given to the constructor.
        const Box& box = m_boxes.at(view);
        return CGRectMake(tidy(box.left.value()), tidy(box.top.value()), tidy(box.width.value()),
                          tidy(box.height.value()));
    }
    const std::vector<std::pair<UILayoutGuide*, UIView*>>& guides() const { return m_guides; }

    // Gives null for an item outside this tree, and for a null item, as neither has an entry.
    const Box* boxOf(const LayoutItem* item) const {
        if (const auto found = m_itemBoxes.find(item); found != m_itemBoxes.end())
            return &found->second;
        return nullptr;
    }

    // Standard error hears of every required constraint this pass had to
    // break, as the OS's log tells of one.
    void reportBrokenConstraints() const {
        for (const std::string& report : m_broken)
            std::fputs(report.c_str(), stderr);
    }

private:
    // A required constraint that conflicts with those already held is broken:
    // it is left out, said so, and the layout goes on without it. The solver
    // only says that the constraint conflicts; the held one it meets is found
    // by adding the held ones again, in order, until it no longer fits.
    void require(const Constraint& constraint, const Described& described) {
        // The status is ok when the constraint was accepted; just those are remembered, so
        // m_required holds a set that fits together.
        const Layout::SolverStatus refused = m_solver.addConstraint(constraint);
        if (refused.ok()) {
            m_required.push_back({constraint, described});
            return;
        }
        // A constraint whose numbers are not finite cannot be placed at all
        // and is left out quietly; a conflict is what the app's developer
        // needs to hear of.
        if (refused.error() != Layout::SolverError::unsatisfiableConstraint)
            return;
        // Stays null if the probe meets no conflict; the report then leaves out its "held" line.
        const Described* held = nullptr;
        // Names the held constraint that completes the conflict. With left == 0 and then left +
        // width == 100 held, a new width == 50 still fits beside the first but not once the second
        // is in, so the second is named. The replay runs only after a conflict, so ordinary
        // layouts do not pay for it.
        Layout::Solver probe;
        for (const RequiredConstraint& earlier : m_required) {
            // Each one was accepted beside all that precede it here.
            (void)probe.addConstraint(earlier.constraint);
            if (!probe.addConstraint(constraint).ok()) {
                held = &earlier.described;
                break;
            }
            // It fitted: take it out again before the next held one comes in.
            (void)probe.removeConstraint(constraint);
        }
        std::string report = "Unable to simultaneously satisfy constraints.\n";
        if (held)
            report += "    held:   <" + describe(*held) + ">\n";
        report += "    broken: <" + describe(described) + "> (not applied)\n";
        m_broken.push_back(std::move(report));
    }
    // The cap at 999 keeps a hugging or compression resistance priority of 1000 just below
    // required, so an intrinsic size can give way instead of causing a conflict.
    void prefer(const Constraint& constraint, float priority) {
        // A valid preference is never refused: one that cannot be met is
        // missed as little as it can be, and nothing is said, as on the OS.
        (void)m_solver.addConstraint(constraint | std::min(priority, 999.0f));
    }

    void fixRootAndAutoresizedViews() {
        for (UIView* view : m_views) {
            // Entered before the test for fixed views, because a constraint may name any view in
            // the tree.
            m_itemBoxes.emplace(static_cast<const LayoutItem*>(view), m_boxes.at(view));
            const Box& box = m_boxes.at(view);
            const CGRect frame = view->frame();
            const auto parent = view->superview();
            // The root is fixed whatever its own flag says: the rest of the tree is placed
            // relative to it, and without it nothing would tie the layout to a position.
            const bool fixed = view == &m_root || view->translatesAutoresizingMaskIntoConstraints;
            if (!fixed)
                continue;
            Expression originX = frame.origin.x;
            Expression originY = frame.origin.y;
            // A frame is relative to the superview, but boxes are in the root's space, so the
            // parent's origin is added. It goes in as unknowns, not numbers: a view at x 10
            // follows its parent, landing on 110 if the solver puts the parent at 100.
            if (view != &m_root && parent) {
                const Box& parentBox = m_boxes.at(parent.get());
                originX += parentBox.left;
                originY += parentBox.top;
            }
            const LayoutItem* superview = view != &m_root ? parent.get() : nullptr;
            // Only left and top are described relative to the superview; width and height are
            // plain numbers, and so is the root's origin, whose superview is null here.
            const auto kept = [&](NSLayoutAttribute attribute, CGFloat constant) {
                const bool edge =
                    attribute == NSLayoutAttribute::left || attribute == NSLayoutAttribute::top;
                return Described{.firstItem = view,
                                 .firstAttribute = attribute,
                                 .secondItem = edge ? superview : nullptr,
                                 .secondAttribute = attribute,
                                 .constant = constant,
                                 .note = "its frame, kept"};
            };
            require(box.left == originX, kept(NSLayoutAttribute::left, frame.origin.x));
            require(box.top == originY, kept(NSLayoutAttribute::top, frame.origin.y));
            require(box.width == frame.size.width,
                    kept(NSLayoutAttribute::width, frame.size.width));
            require(box.height == frame.size.height,
                    kept(NSLayoutAttribute::height, frame.size.height));
        }
    }

    // Covers the views whose frames are left to constraints; the root and the views that keep
    // their frames already have a required size.
    void addIntrinsicSizes(const PassInputs& inputs) {
        for (UIView* view : m_views) {
            if (view->translatesAutoresizingMaskIntoConstraints || view == &m_root)
                continue;
            CGSize size = view->intrinsicContentSize();
            // The height for the width reached in the last pass replaces the plain one. The first
            // pass finds no entry here.
            if (const auto wrapped = inputs.wrappedHeights.find(view);
                wrapped != inputs.wrappedHeights.end())
                size.height = wrapped->second;
            const Box& box = m_boxes.at(view);
            const auto notNegative = [&](NSLayoutAttribute attribute) {
                return Described{.firstItem = view,
                                 .firstAttribute = attribute,
                                 .relation = NSLayoutRelation::greaterThanOrEqual,
                                 .note = "no size is negative"};
            };
            // Without these two, leading at 50 and trailing at 20 would be solved with a width of
            // -30; with them, the later of the two constraints is refused and reported.
            require(box.width >= 0, notNegative(NSLayoutAttribute::width));
            require(box.height >= 0, notNegative(NSLayoutAttribute::height));
            using Axis = UILayoutConstraintAxis;
            // Two one-sided preferences in place of one equality let growing and shrinking have
            // different strengths. With a natural width of 80, hugging 250 and resistance 750, a
            // width == 120 at priority 500 stretches the view, but a width == 40 at 500 does not
            // squeeze it. An axis without an intrinsic size gets neither.
            if (size.width != UIViewNoIntrinsicMetric) {
                prefer(box.width <= size.width,
                       view->contentHuggingPriorityForAxis(Axis::horizontal));
                prefer(box.width >= size.width,
                       view->contentCompressionResistancePriorityForAxis(Axis::horizontal));
            }
            if (size.height != UIViewNoIntrinsicMetric) {
                prefer(box.height <= size.height,
                       view->contentHuggingPriorityForAxis(Axis::vertical));
                prefer(box.height >= size.height,
                       view->contentCompressionResistancePriorityForAxis(Axis::vertical));
            }
        }
    }

    void addSafeAreaGuides(const PassInputs& inputs) {
        for (UIView* view : m_views) {
            const auto guide = view->existingSafeAreaLayoutGuide();
            if (!guide)
                continue;
            const Box& owner = m_boxes.at(view);
            // The guide gets unknowns of its own, so constraints can name its edges just like a
            // view's.
            Box box;
            const auto found = inputs.safeInsets.find(view);
            const UIEdgeInsets insets =
                found == inputs.safeInsets.end() ? UIEdgeInsets{} : found->second;
            // Describes the equation in the report's terms; for width and height the constant is
            // negative, as the insets are taken off the owner's size.
            const auto inset = [&](NSLayoutAttribute attribute, CGFloat constant) {
                return Described{.firstItem = guide.get(),
                                 .firstAttribute = attribute,
                                 .secondItem = view,
                                 .secondAttribute = attribute,
                                 .constant = constant,
                                 .note = "the safe area"};
            };
            require(box.left == owner.left + insets.left,
                    inset(NSLayoutAttribute::left, insets.left));
            require(box.top == owner.top + insets.top, inset(NSLayoutAttribute::top, insets.top));
            // The size shrinks by both insets: in an owner 800 high with 40 at the top and 20 at
            // the bottom, the guide starts 40 down and is 740 high.
            require(box.width == owner.width - (insets.left + insets.right),
                    inset(NSLayoutAttribute::width, -(insets.left + insets.right)));
            require(box.height == owner.height - (insets.top + insets.bottom),
                    inset(NSLayoutAttribute::height, -(insets.top + insets.bottom)));
            m_itemBoxes.emplace(static_cast<const LayoutItem*>(guide.get()), box);
            // The raw pointer is used after the local shared pointer is gone, so the view has to
            // keep its guide until layoutTree() has set the guide's frame.
            m_guides.emplace_back(guide.get(), view);
        }
    }

    // Goes through the constraints each view keeps, in their stored order, which decides which of
    // two conflicting required ones stays.
    void addConstraints() {
        for (UIView* view : m_views) {
            for (const auto& constraint : view->constraints()) {
                const auto first = constraint->firstItem();
                const Box* firstBox = boxOf(first.get());
                if (!firstBox)
                    continue;
                // The right side is second * multiplier + constant: half of a width of 100 plus 8
                // gives 58. With no second item it is the constant alone.
                Expression rhs = constraint->constant();
                if (const auto second = constraint->secondItem()) {
                    const Box* secondBox = boxOf(second.get());
                    if (!secondBox)
                        continue; // the other item is not in this tree
                    rhs += secondBox->attribute(constraint->secondAttribute()) *
                           constraint->multiplier();
                }
                const Constraint relation = relate(
                    firstBox->attribute(constraint->firstAttribute()), constraint->relation(), rhs);
                // Only required constraints are described and can be reported; lower priorities go
                // in as preferences.
                if (constraint->priority() >= UILayoutPriorityRequired)
                    require(relation,
                            Described{first.get(), constraint->firstAttribute(),
                                      constraint->relation(), constraint->secondItem().get(),
                                      constraint->secondAttribute(), constraint->multiplier(),
                                      constraint->constant()});
                else
                    prefer(relation, constraint->priority());
            }
        }
    }

    UIView& m_root;
    const std::vector<UIView*>& m_views;
    // Frames are read from this map, while constraints go through m_itemBoxes, which holds copies
    // of these boxes plus those of the guides.
    std::map<const UIView*, Box> m_boxes;
    std::map<const LayoutItem*, Box> m_itemBoxes;
    std::vector<std::pair<UILayoutGuide*, UIView*>> m_guides;
    Layout::Solver m_solver;
    // Pairs the constraint the probe adds again with the words that name it in a report.
    struct RequiredConstraint {
        Constraint constraint;
        Described described;
    };
    std::vector<RequiredConstraint> m_required; // in the order they were added
    std::vector<std::string> m_broken;          // one report each
};

} // namespace

// Each inset is the length of the frame that lies inside the unsafe strip on that side, so a frame
// clear of a strip gets 0 there.
UIEdgeInsets coveredInsets(const CGRect& frame, const CGRect& screen, const UIEdgeInsets& unsafe) {
    // The length two intervals share, with 0 for intervals that are apart or only touch.
    auto overlap = [](double a0, double a1, double b0, double b1) {
        return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
    };
    // A frame beside the screen shares no width with it, so it covers none of the top or bottom
    // strip even at the same height; meetsY does the same for the side strips.
    const bool meetsX = overlap(frame.minX(), frame.maxX(), screen.minX(), screen.maxX()) > 0;
    const bool meetsY = overlap(frame.minY(), frame.maxY(), screen.minY(), screen.maxY()) > 0;
    UIEdgeInsets insets;
    if (meetsX) {
        // A frame from y 20 to 100 on a screen starting at 0 with an unsafe top of 40 covers 20 to
        // 40, an inset of 20.
        insets.top = overlap(frame.minY(), frame.maxY(), screen.minY(), screen.minY() + unsafe.top);
        insets.bottom =
            overlap(frame.minY(), frame.maxY(), screen.maxY() - unsafe.bottom, screen.maxY());
    }
    if (meetsY) {
        insets.left =
            overlap(frame.minX(), frame.maxX(), screen.minX(), screen.minX() + unsafe.left);
        insets.right =
            overlap(frame.minX(), frame.maxX(), screen.maxX() - unsafe.right, screen.maxX());
    }
    return insets;
}

void layoutTree(UIView& root) {
    std::vector<UIView*> views;
    collect(root, views);

    // Only a window brings unsafe strips; under any other root they are zero, and so are the
    // insets.
    const auto* window = dynamic_cast<const UIWindow*>(&root);
    // The root's frame stands for the screen. Solved frames are in the same coordinates, so the
    // two can be compared directly.
    const CGRect screen = root.frame();
    const UIEdgeInsets unsafe = window ? window->screenSafeAreaInsets : UIEdgeInsets{};

    PassInputs inputs;
    std::map<const UIView*, CGRect> frames;
    // Label heights and insets can keep changing each other, so the loop is bounded; the sixth
    // pass is accepted even if its inputs have not settled.
    constexpr int kMaxPasses = 6;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        Pass solved(root, views);
        solved.solve(inputs);
        frames.clear();
        for (UIView* view : views)
            frames[view] = solved.frameInRootSpace(view);

        PassInputs next;
        for (UIView* view : views) {
            // A view that keeps its frame is left out, as its height does not come from its
            // content.
            if (view->hasWidthDependentIntrinsicHeight() &&
                !view->translatesAutoresizingMaskIntoConstraints)
                next.wrappedHeights[view] =
                    view->intrinsicContentSizeForWidth(frames[view].size.width).height;
            if (view->existingSafeAreaLayoutGuide())
                next.safeInsets[view] = coveredInsets(frames[view], screen, unsafe);
        }
        // A tree without such labels or guides leaves both maps empty and settles in the first
        // pass. One that has any needs at least a second, as the new entries differ from the empty
        // start.
        const bool settled =
            next.wrappedHeights == inputs.wrappedHeights && next.safeInsets == inputs.safeInsets;
        if (settled || pass == kMaxPasses - 1) {
            // The insets are those this pass was solved with, not the newer ones in next, so the
            // guide's frame agrees with the constraints laid against it. The rectangle is in the
            // owner's own coordinates, hence the origin 0, 0.
            for (const auto& [guide, owner] : solved.guides())
                guide->setLayoutFrame(
                    UIEdgeInsetsInsetRect({{0, 0}, frames[owner].size}, inputs.safeInsets[owner]));
            solved.reportBrokenConstraints(); // once, from the pass whose frames are kept
            break;
        }
        inputs = std::move(next);
    }

    // Frames go back relative to each superview.
    for (UIView* view : views) {
        // The root was pinned to its current frame, so there is nothing to write back.
        if (view == &root)
            continue;
        // Both rectangles are in the root's space, so the order of the writes does not matter: a
        // view at 110 in a parent at 100 gets x 10.
        const CGRect inRoot = frames[view];
        const CGRect parent = frames[view->superview().get()];
        view->setFrame(CGRectMake(inRoot.origin.x - parent.origin.x,
                                  inRoot.origin.y - parent.origin.y, inRoot.size.width,
                                  inRoot.size.height));
    }
}

} // namespace UIKit::detail
