#pragma once
// One linear row of the tableau: a constant plus symbol-times-coefficient
// cells. Held under a basic symbol b it reads `b = constant + cells`; while a
// constraint is being added it reads `0 = constant + cells`. Cells are kept
// sorted by symbol in a flat vector (substitution is then one linear merge,
// and copying a tableau is cheap) and never hold a near-zero coefficient.

#include "Simplex/Symbol.h"

#include <utility>
#include <vector>

namespace UIKit::Layout::Simplex {

class Row {
public:
    using Cell = std::pair<Symbol, double>;
    using Cells = std::vector<Cell>;

    Row() = default;
    explicit Row(double constant) : m_constant(constant) {}

    double constant() const { return m_constant; }
    const Cells& cells() const { return m_cells; }
    double coefficientFor(Symbol symbol) const;

    void add(double value) { m_constant += value; }
    // Adds coefficient * symbol.
    void insert(Symbol symbol, double coefficient = 1.0);
    // Adds coefficient * other, constant included.
    void insert(const Row& other, double coefficient = 1.0);
    void remove(Symbol symbol);
    void reverseSign();

    // Read as `0 = row`, rewrites it as `symbol = ...`; the symbol must be in
    // the row.
    void solveFor(Symbol symbol);
    // Read as `lhs = row`, rewrites it as `rhs = ...`; rhs must be in the row.
    void solveFor(Symbol lhs, Symbol rhs);
    // Replaces symbol by the row it is basic in; true when it occurred.
    bool substitute(Symbol symbol, const Row& row);

private:
    Cells::iterator find(Symbol symbol);
    Cells::const_iterator find(Symbol symbol) const;

    double m_constant = 0.0;
    Cells m_cells;
};

} // namespace UIKit::Layout::Simplex
