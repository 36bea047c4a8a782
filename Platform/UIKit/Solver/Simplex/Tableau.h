#pragma once
// The simplex tableau in Cassowary's augmented form: every basic symbol has
// a row over parametric symbols; rows of external (unrestricted) symbols only
// report values, while the rows of restricted symbols carry the simplex, and
// the objective is expressed over restricted parametric symbols only. Between
// operations the tableau is feasible (no restricted row below zero) and
// optimal (no objective coefficient below zero).
//
// A plain value: copying it is how an addition that may fail is undone. The
// caller (Solver) turns constraints into rows and keeps the marker symbols
// that identify each constraint's row.

#include "Simplex/Objective.h"
#include "Simplex/Row.h"
#include "Simplex/Symbol.h"
#include "Simplex/SymbolicWeight.h"

#include <UIKit/Layout/SolverError.h>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace UIKit::Layout::Simplex {

class Tableau {
public:
    Symbol makeSymbol(Symbol::Kind kind) { return Symbol{m_nextId++, kind}; }

    // Adds the constraint `row = 0`. The row may mention basic symbols; they
    // are substituted here. `marker` (and `other`, when valid) are the fresh
    // slack, error or dummy symbols of the constraint; each error symbol
    // among them costs `cost`. On unsatisfiableConstraint nothing changed.
    SolverStatus add(const Row& row, Symbol marker, Symbol other, const SymbolicWeight& cost);
    // Takes out the constraint that `add` was given these symbols for.
    SolverStatus remove(Symbol marker, Symbol other, const SymbolicWeight& cost);
    // The target value of an edit constraint (marker `plus`, other `minus`)
    // moved by `delta`; re-optimises with the dual simplex.
    SolverStatus moveEdit(Symbol plus, Symbol minus, double delta);
    // Drops an external symbol that no constraint mentions any more.
    void forget(Symbol symbol);

    double valueOf(Symbol symbol) const;

private:
    std::optional<Symbol> chooseSubject(const Row& row, Symbol marker, Symbol other) const;
    void addCost(Symbol symbol, const SymbolicWeight& cost);
    SolverStatus addWithArtificialVariable(const Row& row);
    // Minimises `objective` (the real one or the artificial one; pivots keep
    // both up to date as they go).
    SolverStatus optimize(const Objective& objective);
    static std::optional<Symbol> lowestImprovingSymbol(const Objective& objective);
    static std::optional<Symbol> mostImprovingSymbol(const Objective& objective);
    SolverStatus dualOptimize();
    struct Leaving {
        Symbol symbol;
        double ratio; // how far the entering symbol rises; 0 at a degenerate vertex
    };
    std::optional<Leaving> leavingRowFor(Symbol entering) const;
    std::optional<Symbol> dualEnteringSymbol(const Row& row) const;
    std::optional<Symbol> markerLeavingRow(Symbol marker) const;
    void pivot(Symbol leaving, Symbol entering);
    void substitute(Symbol symbol, const Row& row);
    void noteIfInfeasible(Symbol basic, const Row& row);

    std::map<Symbol, Row> m_rows;
    Objective m_objective;
    // Present only while a required constraint is being added through an
    // artificial variable; pivots keep it up to date like every row.
    std::optional<Objective> m_artificial;
    // Restricted basic symbols whose rows may have gone below zero; the dual
    // simplex works them off, smallest id first.
    std::set<Symbol> m_infeasible;
    std::uint64_t m_nextId = 1;
};

} // namespace UIKit::Layout::Simplex
