/*
 * Builds AND, OR and NOT predicates and writes them back as format text. Each factory passes its
 * subpredicates through withoutNulls, so predicateFormat can call every part without a null test.
 * Writing recurses through the tree, and each level decides which of its direct parts need
 * parentheses.
 */
#include <Foundation/NSCompoundPredicate.h>

namespace Foundation {

namespace {
// An absent subpredicate sets no condition, as an absent predicate does
// elsewhere; it stands as the always-true empty AND so that nothing
// downstream has to test for null.
std::vector<std::shared_ptr<NSPredicate>>
withoutNulls(std::vector<std::shared_ptr<NSPredicate>> subpredicates) {
    // The replacement is itself made by a factory that calls this function, but with an empty
    // list, so the recursion ends after one step.
    for (auto& subpredicate : subpredicates) {
        if (!subpredicate)
            subpredicate = NSCompoundPredicate::andPredicateWithSubpredicates({});
    }
    return subpredicates;
}
} // namespace

std::shared_ptr<NSCompoundPredicate> NSCompoundPredicate::andPredicateWithSubpredicates(
    std::vector<std::shared_ptr<NSPredicate>> subpredicates) {
    return std::make_shared<NSCompoundPredicate>(Passkey{},
                                                 NSCompoundPredicateType::andPredicateType,
                                                 withoutNulls(std::move(subpredicates)));
}

std::shared_ptr<NSCompoundPredicate> NSCompoundPredicate::orPredicateWithSubpredicates(
    std::vector<std::shared_ptr<NSPredicate>> subpredicates) {
    return std::make_shared<NSCompoundPredicate>(Passkey{},
                                                 NSCompoundPredicateType::orPredicateType,
                                                 withoutNulls(std::move(subpredicates)));
}

std::shared_ptr<NSCompoundPredicate>
NSCompoundPredicate::notPredicateWithSubpredicate(std::shared_ptr<NSPredicate> subpredicate) {
    // The braces make a list of exactly one element, which predicateFormat relies on when it takes
    // the front of a NOT.
    return std::make_shared<NSCompoundPredicate>(Passkey{},
                                                 NSCompoundPredicateType::notPredicateType,
                                                 withoutNulls({std::move(subpredicate)}));
}

std::string NSCompoundPredicate::predicateFormat() const {
    // A compound inside a compound keeps its parentheses, so that reading the
    // text back gives the same grouping whatever the operators' precedence.
    const auto part = [](const std::shared_ptr<NSPredicate>& predicate) {
        const auto* compound = dynamic_cast<const NSCompoundPredicate*>(predicate.get());
        const std::string text = predicate->predicateFormat();
        // No parentheses are needed round a comparison, round an empty compound, which is a single
        // word, or round a NOT, which binds tighter than AND and OR. An OR inside an AND gets
        // them: a == 1 AND (b == 2 OR c == 3).
        const bool bare = !compound || compound->m_subpredicates.empty() ||
                          compound->m_type == NSCompoundPredicateType::notPredicateType;
        return bare ? text : "(" + text + ")";
    };
    if (m_type == NSCompoundPredicateType::notPredicateType)
        return "NOT " + part(m_subpredicates.front());
    // An empty AND holds for everything and an empty OR for nothing; the parser turns these two
    // words back into the same empty compounds.
    if (m_subpredicates.empty())
        return m_type == NSCompoundPredicateType::andPredicateType ? "TRUEPREDICATE"
                                                                   : "FALSEPREDICATE";
    const char* joiner = m_type == NSCompoundPredicateType::andPredicateType ? " AND " : " OR ";
    std::string text;
    for (const auto& subpredicate : m_subpredicates) {
        if (!text.empty())
            text += joiner;
        text += part(subpredicate);
    }
    return text;
}

} // namespace Foundation
