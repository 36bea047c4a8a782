#pragma once
// A predicate made of others: all of them (AND), any of them (OR), or the
// negation of exactly one (NOT). Immutable; made by its factories and shared.
// An AND of no subpredicates is true and an OR of none is false.

#include <Foundation/NSPredicate.h>
#include <memory>
#include <vector>

namespace Foundation {

enum class NSCompoundPredicateType : long {
    notPredicateType = 0,
    andPredicateType = 1,
    orPredicateType = 2,
};

class NSCompoundPredicate final : public NSPredicate {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<NSCompoundPredicate>
    andPredicateWithSubpredicates(std::vector<std::shared_ptr<NSPredicate>> subpredicates);
    static std::shared_ptr<NSCompoundPredicate>
    orPredicateWithSubpredicates(std::vector<std::shared_ptr<NSPredicate>> subpredicates);
    static std::shared_ptr<NSCompoundPredicate>
    notPredicateWithSubpredicate(std::shared_ptr<NSPredicate> subpredicate);

    NSCompoundPredicate(Passkey, NSCompoundPredicateType type,
                        std::vector<std::shared_ptr<NSPredicate>> subpredicates)
        : m_type(type), m_subpredicates(std::move(subpredicates)) {}

    NSCompoundPredicateType compoundPredicateType() const { return m_type; }
    const std::vector<std::shared_ptr<NSPredicate>>& subpredicates() const {
        return m_subpredicates;
    }

    std::string predicateFormat() const override;

private:
    NSCompoundPredicateType m_type;
    std::vector<std::shared_ptr<NSPredicate>> m_subpredicates;
};

} // namespace Foundation
