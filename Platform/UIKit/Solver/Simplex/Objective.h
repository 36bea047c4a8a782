#pragma once
// The objective row: the weighted sum of error symbols that the simplex
// minimises, expressed, like every row, over parametric symbols only. Its
// coefficients are symbolic weights (one level per priority), kept sorted by
// symbol in a flat vector; coefficients that cancel to zero are dropped.

#include "Simplex/Row.h"
#include "Simplex/Symbol.h"
#include "Simplex/SymbolicWeight.h"

#include <utility>
#include <vector>

namespace UIKit::Layout::Simplex {

class Objective {
public:
    using Cell = std::pair<Symbol, SymbolicWeight>;
    using Cells = std::vector<Cell>;

    const Cells& cells() const { return m_cells; }
    // The objective's value at the current solution.
    const SymbolicWeight& constant() const { return m_constant; }
    SymbolicWeight coefficientFor(Symbol symbol) const;

    // Adds weight * symbol.
    void insert(Symbol symbol, const SymbolicWeight& weight);
    // Adds weight * row, constant included.
    void insert(const Row& row, const SymbolicWeight& weight);
    void remove(Symbol symbol);
    // Replaces symbol by the row it is basic in.
    void substitute(Symbol symbol, const Row& row);

private:
    Cells::iterator lowerBound(Symbol symbol);

    Cells m_cells;
    SymbolicWeight m_constant;
};

} // namespace UIKit::Layout::Simplex
