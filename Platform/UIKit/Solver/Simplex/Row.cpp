/*
 * Stores a constant plus coefficients in a vector sorted by symbol, and offers the steps needed
 * for pivoting: adding a multiple of another row, solving for a symbol and substituting one. Every
 * lookup is a binary search, so edits must keep the order. Insertion discards results near zero,
 * so that rounding remainders do not linger as cells.
 */
#include "Simplex/Row.h"

#include "Simplex/Tolerance.h"

#include <algorithm>

namespace UIKit::Layout::Simplex {

namespace {

bool symbolBefore(const Row::Cell& cell, Symbol symbol) {
    return cell.first < symbol;
}

} // namespace

Row::Cells::iterator Row::find(Symbol symbol) {
    auto it = std::lower_bound(m_cells.begin(), m_cells.end(), symbol, symbolBefore);
    return it != m_cells.end() && it->first == symbol ? it : m_cells.end();
}

Row::Cells::const_iterator Row::find(Symbol symbol) const {
    auto it = std::lower_bound(m_cells.begin(), m_cells.end(), symbol, symbolBefore);
    return it != m_cells.end() && it->first == symbol ? it : m_cells.end();
}

double Row::coefficientFor(Symbol symbol) const {
    auto it = find(symbol);
    return it == m_cells.end() ? 0.0 : it->second;
}

void Row::insert(Symbol symbol, double coefficient) {
    auto it = std::lower_bound(m_cells.begin(), m_cells.end(), symbol, symbolBefore);
    if (it != m_cells.end() && it->first == symbol) {
        it->second += coefficient;
        if (nearZero(it->second))
            m_cells.erase(it);
    } else if (!nearZero(coefficient)) {
        m_cells.insert(it, {symbol, coefficient});
    }
}

// Both lists are sorted, so one pass merges them in linear time; inserting cell by cell would
// shift the tail of the vector again and again.
void Row::insert(const Row& other, double coefficient) {
    m_constant += coefficient * other.m_constant;
    Cells merged;
    merged.reserve(m_cells.size() + other.m_cells.size());
    auto mine = m_cells.begin();
    auto theirs = other.m_cells.begin();
    auto keep = [&merged](Symbol symbol, double value) {
        if (!nearZero(value))
            merged.emplace_back(symbol, value);
    };
    while (mine != m_cells.end() || theirs != other.m_cells.end()) {
        if (theirs == other.m_cells.end() ||
            (mine != m_cells.end() && mine->first < theirs->first)) {
            merged.push_back(*mine++);
        } else if (mine == m_cells.end() || theirs->first < mine->first) {
            keep(theirs->first, coefficient * theirs->second);
            ++theirs;
        } else {
            keep(mine->first, mine->second + coefficient * theirs->second);
            ++mine;
            ++theirs;
        }
    }
    m_cells = std::move(merged);
}

void Row::remove(Symbol symbol) {
    if (auto it = find(symbol); it != m_cells.end())
        m_cells.erase(it);
}

void Row::reverseSign() {
    m_constant = -m_constant;
    for (auto& [symbol, value] : m_cells)
        value = -value;
}

// Reads the row as equal to zero and rewrites it as the value of symbol, which must have a cell
// here. From 0 = 10 + 2x - 4y the factor is -0.5, leaving x = -5 + 2y; the cell for x goes, since
// it is now the left side.
void Row::solveFor(Symbol symbol) {
    auto it = find(symbol);
    const double factor = -1.0 / it->second;
    m_cells.erase(it);
    m_constant *= factor;
    for (auto& [other, value] : m_cells)
        value *= factor;
}

// Swaps which symbol the row defines. Given x = 4 + 2y, inserting x with -1 makes it 0 = 4 + 2y -
// x, and solving for y yields y = -2 + 0.5x.
void Row::solveFor(Symbol lhs, Symbol rhs) {
    insert(lhs, -1.0);
    solveFor(rhs);
}

bool Row::substitute(Symbol symbol, const Row& row) {
    auto it = find(symbol);
    if (it == m_cells.end())
        return false;
    // Copied before the erase, which invalidates the iterator. With 3x + 1 and x = 2y + 4 the
    // result is 6y + 13. The return value tells the caller whether the symbol occurred, and so
    // whether the row was rewritten.
    const double coefficient = it->second;
    m_cells.erase(it);
    insert(row, coefficient);
    return true;
}

} // namespace UIKit::Layout::Simplex
