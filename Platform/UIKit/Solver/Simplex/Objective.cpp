/*
 * Keeps a weighted sum of symbols in a vector sorted by symbol, so that lookups can use binary
 * search and adding a whole row is one merge of two sorted lists. Each way of adding drops a
 * coefficient that becomes zero, so a symbol with no cell has a zero weight.
 */
#include "Simplex/Objective.h"

#include <algorithm>

namespace UIKit::Layout::Simplex {

Objective::Cells::iterator Objective::lowerBound(Symbol symbol) {
    return std::lower_bound(m_cells.begin(), m_cells.end(), symbol,
                            [](const Cell& cell, Symbol key) { return cell.first < key; });
}

SymbolicWeight Objective::coefficientFor(Symbol symbol) const {
    auto it = std::lower_bound(m_cells.begin(), m_cells.end(), symbol,
                               [](const Cell& cell, Symbol key) { return cell.first < key; });
    return it != m_cells.end() && it->first == symbol ? it->second : SymbolicWeight();
}

void Objective::insert(Symbol symbol, const SymbolicWeight& weight) {
    auto it = lowerBound(symbol);
    if (it != m_cells.end() && it->first == symbol) {
        it->second.addScaled(weight, 1.0);
        if (it->second.isZero())
            m_cells.erase(it);
    } else if (!weight.isZero()) {
        m_cells.insert(it, {symbol, weight});
    }
}

void Objective::insert(const Row& row, const SymbolicWeight& weight) {
    // The row's constant carries weight too: adding weight 3 times the row 2y + 4 raises the
    // constant by 12 and y by 6.
    m_constant.addScaled(weight, row.constant());
    if (weight.isZero())
        return;
    Cells merged;
    merged.reserve(m_cells.size() + row.cells().size());
    auto mine = m_cells.begin();
    auto theirs = row.cells().begin();
    while (mine != m_cells.end() || theirs != row.cells().end()) {
        if (theirs == row.cells().end() || (mine != m_cells.end() && mine->first < theirs->first)) {
            // Moving cells out leaves m_cells half emptied, which is fine only because merged
            // replaces it as a whole after the loop.
            merged.push_back(std::move(*mine++));
        } else if (mine == m_cells.end() || theirs->first < mine->first) {
            SymbolicWeight added = weight.scaled(theirs->second);
            if (!added.isZero())
                merged.emplace_back(theirs->first, std::move(added));
            ++theirs;
        } else {
            mine->second.addScaled(weight, theirs->second);
            if (!mine->second.isZero())
                merged.push_back(std::move(*mine));
            ++mine;
            ++theirs;
        }
    }
    m_cells = std::move(merged);
}

void Objective::remove(Symbol symbol) {
    auto it = lowerBound(symbol);
    if (it != m_cells.end() && it->first == symbol)
        m_cells.erase(it);
}

void Objective::substitute(Symbol symbol, const Row& row) {
    auto it = lowerBound(symbol);
    if (it == m_cells.end() || !(it->first == symbol))
        return;
    // The weight is taken out and the cell erased first, because insert() replaces m_cells and
    // would invalidate the iterator. With 3x + y and x = 2y + 4, removing 3x and adding 3 times
    // the row gives 7y + 12. The row must not mention the symbol itself, or it would come straight
    // back.
    const SymbolicWeight weight = std::move(it->second);
    m_cells.erase(it);
    insert(row, weight);
}

} // namespace UIKit::Layout::Simplex
