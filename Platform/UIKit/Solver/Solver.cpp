/*
 * Translates constraints into rows of the simplex tableau and remembers which symbols belong to
 * which constraint, so that later removals and edits find the right rows. State keeps the tableau
 * and the maps keyed by identity, which have to change together because the records hold symbols
 * of that very tableau. An edit variable is a non-required equality whose target suggestValue
 * shifts. Adding, removing and suggesting re-solve at once, but the variables receive their
 * results only in updateVariables.
 */
#include "Simplex/Row.h"
#include "Simplex/Symbol.h"
#include "Simplex/SymbolicWeight.h"
#include "Simplex/Tableau.h"

#include <UIKit/Layout/Solver.h>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace UIKit::Layout {

using Simplex::Row;
using Simplex::Symbol;
using Simplex::SymbolicWeight;

namespace {

// What an error symbol of a constraint at this priority costs: one unit at
// the priority's own level. Required constraints have no error symbols.
SymbolicWeight costOf(const Constraint& constraint) {
    // Removal computes this again from the stored constraint and refunds it, so it must give the
    // same weight as when the constraint was added.
    return constraint.isRequired() ? SymbolicWeight() : SymbolicWeight::at(constraint.priority());
}

// An infinity or NaN would spread through the rows by substitution, so the constant and each
// coefficient are checked before a row is built.
bool isFinite(const Expression& expression) {
    if (!std::isfinite(expression.constant()))
        return false;
    for (const Expression::Term& term : expression.terms()) {
        if (!std::isfinite(term.coefficient))
            return false;
    }
    return true;
}

} // namespace

struct Solver::State {
    struct ConstraintRecord {
        Constraint constraint;
        Symbol marker;
        Symbol other;
        // One entry per term, matching how uses is counted, so removal gives back exactly what
        // adding took.
        std::vector<const void*> variables;
    };
    struct VariableRecord {
        Variable variable;
        Symbol symbol;
        // Counts terms of the held constraints that name this variable; at zero its symbol is
        // forgotten.
        std::size_t uses = 0;
    };
    struct EditRecord {
        Constraint constraint;
        // The target last suggested, from which the next suggestion's delta is measured.
        double value = 0.0;
    };

    Simplex::Tableau tableau;
    std::unordered_map<const void*, ConstraintRecord> constraints;
    std::unordered_map<const void*, VariableRecord> variables;
    std::unordered_map<const void*, EditRecord> edits;

    // Static and free of side effects, so that replaceConstraint can refuse a bad replacement
    // before it removes anything.
    static SolverStatus validate(const Constraint& constraint) {
        if (!isValidPriority(constraint.priority()))
            return SolverError::invalidPriority;
        if (!isFinite(constraint.expression()))
            return SolverError::invalidConstraint;
        return SolverStatus::success();
    }

    SolverStatus add(const Constraint& constraint) {
        if (constraints.contains(constraint.identity()))
            return SolverError::duplicateConstraint;
        if (SolverStatus invalid = validate(constraint); !invalid.ok())
            return invalid;

        const Expression& expression = constraint.expression();
        Row row(expression.constant());
        std::vector<const void*> used;
        // Only variables first seen in this call are listed, since a failed add must not erase
        // those that other constraints use.
        std::vector<const void*> created;
        for (const Expression::Term& term : expression.terms()) {
            const void* key = term.variable.identity();
            auto [it, inserted] = variables.try_emplace(key, VariableRecord{term.variable, {}, 0});
            if (inserted) {
                it->second.symbol = tableau.makeSymbol(Symbol::Kind::external);
                created.push_back(key);
            }
            row.insert(it->second.symbol, term.coefficient);
            used.push_back(key);
        }

        // expression <= 0 becomes expression + slack = 0, and >= 0 becomes
        // expression - slack = 0; a non-required one also gets an error that
        // absorbs the miss: expression +- slack -+ error = 0. An equality gets
        // a pinned dummy when required (so it can be found and removed again),
        // else the pair expression = plus - minus.
        Symbol marker;
        // Stays invalid for a required constraint; the tableau then gives it no cost and never
        // picks it as subject.
        Symbol other;
        switch (constraint.relation()) {
        case Relation::lessThanOrEqual:
        case Relation::greaterThanOrEqual: {
            // Take x - 100 <= 0, not required, with x at 130: the row x - 100 + slack - error = 0
            // holds with slack 0 and error 30. For >= both signs flip, so x at 70 also gives error
            // 30.
            const double sign = constraint.relation() == Relation::lessThanOrEqual ? 1.0 : -1.0;
            marker = tableau.makeSymbol(Symbol::Kind::slack);
            row.insert(marker, sign);
            if (!constraint.isRequired()) {
                other = tableau.makeSymbol(Symbol::Kind::error);
                row.insert(other, -sign);
            }
            break;
        }
        case Relation::equal:
            if (constraint.isRequired()) {
                marker = tableau.makeSymbol(Symbol::Kind::dummy);
                row.insert(marker, 1.0);
            } else {
                marker = tableau.makeSymbol(Symbol::Kind::error);
                other = tableau.makeSymbol(Symbol::Kind::error);
                // The marker is the plus side and other the minus side, the order in which
                // suggestValue hands them to moveEdit.
                row.insert(marker, -1.0);
                row.insert(other, 1.0);
            }
            break;
        }

        if (SolverStatus failure = tableau.add(row, marker, other, costOf(constraint));
            !failure.ok()) {
            for (const void* key : created)
                variables.erase(key);
            return failure;
        }
        // Uses are counted only after the tableau accepts the row, so the failure path has no
        // counts to undo.
        for (const void* key : used)
            ++variables.at(key).uses;
        constraints.emplace(constraint.identity(),
                            ConstraintRecord{constraint, marker, other, std::move(used)});
        return SolverStatus::success();
    }

    SolverStatus remove(const Constraint& constraint) {
        auto it = constraints.find(constraint.identity());
        if (it == constraints.end())
            return SolverError::unknownConstraint;
        // Moved out before the erase, because the symbols and the variable list are still needed
        // below.
        ConstraintRecord record = std::move(it->second);
        constraints.erase(it);
        // Must come before the forgetting below, as the tableau may drop a variable's symbol only
        // once no constraint mentions it.
        const SolverStatus status =
            tableau.remove(record.marker, record.other, costOf(record.constraint));
        // A variable that no constraint mentions leaves the solver, so that
        // views that come and go do not pile up in it.
        for (const void* key : record.variables) {
            auto variable = variables.find(key);
            if (--variable->second.uses == 0) {
                tableau.forget(variable->second.symbol);
                variables.erase(variable);
            }
        }
        return status;
    }

    // A variable unknown to the tableau has no symbol there, so its own current value stands in.
    double solvedValue(const Variable& variable) const {
        auto it = variables.find(variable.identity());
        return it == variables.end() ? variable.value() : tableau.valueOf(it->second.symbol);
    }
};

Solver::Solver() : m_state(std::make_unique<State>()) {}
// Defaulted here rather than in the class, because destroying the state needs the complete State
// type.
Solver::~Solver() = default;
Solver::Solver(Solver&&) noexcept = default;
Solver& Solver::operator=(Solver&&) noexcept = default;

SolverStatus Solver::addConstraint(const Constraint& constraint) {
    return m_state->add(constraint);
}

SolverStatus Solver::removeConstraint(const Constraint& constraint) {
    return m_state->remove(constraint);
}

// Each check runs before the first change, so a refused replacement leaves the existing constraint
// in place. Passing the same constraint twice counts as a duplicate.
SolverStatus Solver::replaceConstraint(const Constraint& existing, const Constraint& replacement) {
    if (!hasConstraint(existing))
        return SolverError::unknownConstraint;
    if (hasConstraint(replacement))
        return SolverError::duplicateConstraint;
    if (SolverStatus invalid = State::validate(replacement); !invalid.ok())
        return invalid;
    if (!replacement.isRequired()) {
        // Only a required constraint can be refused once it is valid.
        if (SolverStatus status = m_state->remove(existing); !status.ok())
            return status;
        return m_state->add(replacement);
    }
    // Copies the whole state, since the removal may already have pivoted the tableau by the time
    // the addition is refused. The non-required path above avoids this cost.
    State saved = *m_state;
    SolverStatus status = m_state->remove(existing);
    if (status.ok())
        status = m_state->add(replacement);
    if (!status.ok())
        *m_state = std::move(saved);
    return status;
}

bool Solver::hasConstraint(const Constraint& constraint) const {
    return m_state->constraints.contains(constraint.identity());
}

SolverStatus Solver::addEditVariable(const Variable& variable, Priority priority) {
    if (hasEditVariable(variable))
        return SolverError::duplicateEditVariable;
    if (!isValidPriority(priority))
        return SolverError::invalidPriority;
    if (isRequiredPriority(priority))
        return SolverError::requiredEditVariable;
    // Holding the variable where it stands means adding the edit moves
    // nothing; the first suggestion does.
    const double value = m_state->solvedValue(variable);
    // With the variable at 40 this reads variable - 40 = 0, which holds with both errors at zero.
    // The value comes from the tableau when the variable is in it, because the variable itself may
    // not have been updated yet.
    const Constraint constraint(Expression(variable) - value, Relation::equal, priority);
    if (SolverStatus status = m_state->add(constraint); !status.ok())
        return status;
    m_state->edits.emplace(variable.identity(), State::EditRecord{constraint, value});
    return SolverStatus::success();
}

SolverStatus Solver::removeEditVariable(const Variable& variable) {
    auto edit = m_state->edits.find(variable.identity());
    if (edit == m_state->edits.end())
        return SolverError::unknownEditVariable;
    // A copy is needed, as erasing the edit destroys the record that holds the constraint.
    const Constraint constraint = edit->second.constraint;
    m_state->edits.erase(edit);
    return m_state->remove(constraint);
}

bool Solver::hasEditVariable(const Variable& variable) const {
    return m_state->edits.contains(variable.identity());
}

SolverStatus Solver::suggestValue(const Variable& variable, double value) {
    auto edit = m_state->edits.find(variable.identity());
    if (edit == m_state->edits.end())
        return SolverError::unknownEditVariable;
    if (!std::isfinite(value))
        return SolverError::invalidConstraint;
    // Moving from 100 to 130 passes a delta of 30. The tableau keeps no target of its own, so the
    // new value is stored for the next call to measure from.
    const double delta = value - edit->second.value;
    edit->second.value = value;
    const State::ConstraintRecord& record =
        m_state->constraints.at(edit->second.constraint.identity());
    return m_state->tableau.moveEdit(record.marker, record.other, delta);
}

// Writes only variables that a constraint still uses; one that has left the solver is no longer
// touched here.
void Solver::updateVariables() {
    for (auto& [key, record] : m_state->variables) {
        // Adding zero turns a -0 from the arithmetic into 0.
        record.variable.setValue(m_state->tableau.valueOf(record.symbol) + 0.0);
    }
}

// Drops constraints, variables and edits together with the tableau, and symbol ids start again
// from 1. No value is written to the variables.
void Solver::reset() {
    *m_state = State();
}

} // namespace UIKit::Layout
