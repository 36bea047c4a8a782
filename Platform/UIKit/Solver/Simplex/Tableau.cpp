#include "Simplex/Tableau.h"

#include "Simplex/Tolerance.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace UIKit::Layout::Simplex {

namespace {

// The artificial objective has one level of its own; its number is never
// compared with a priority.
constexpr float kArtificialLevel = 1.0f;

// The pivoting rules terminate in exact arithmetic; this bound only turns a
// rounding-induced endless loop into an error instead of a hang.
std::size_t pivotLimit(std::size_t rowCount) {
    return 10000 + 100 * rowCount;
}

bool onlyDummies(const Row& row) {
    return std::all_of(row.cells().begin(), row.cells().end(),
                       [](const auto& cell) { return cell.first.isDummy(); });
}

} // namespace

SolverStatus Tableau::add(const Row& constraintRow, Symbol marker, Symbol other,
                          const SymbolicWeight& cost) {
    Row row(constraintRow.constant());
    for (const auto& [symbol, coefficient] : constraintRow.cells()) {
        if (auto basic = m_rows.find(symbol); basic != m_rows.end())
            row.insert(basic->second, coefficient);
        else
            row.insert(symbol, coefficient);
    }
    // With a non-negative constant, a restricted subject with a negative
    // coefficient starts at a non-negative value, keeping the tableau feasible.
    if (row.constant() < 0.0)
        row.reverseSign();

    std::optional<Symbol> subject = chooseSubject(row, marker, other);
    if (!subject && onlyDummies(row)) {
        // Only pinned-at-zero symbols are left: the constraint either
        // repeats required equalities already present or contradicts them.
        if (!nearZero(row.constant()))
            return SolverError::unsatisfiableConstraint;
        subject = marker;
    }

    if (subject) {
        addCost(marker, cost);
        addCost(other, cost);
        row.solveFor(*subject);
        substitute(*subject, row);
        m_rows.emplace(*subject, std::move(row));
    } else {
        // The artificial phase pivots freely before it knows whether the
        // constraint fits; on failure the earlier tableau comes back whole,
        // so the caller sees the very solution it had.
        Tableau saved = *this;
        addCost(marker, cost);
        addCost(other, cost);
        if (SolverStatus failure = addWithArtificialVariable(row); !failure.ok()) {
            *this = std::move(saved);
            return failure;
        }
    }
    return optimize(m_objective);
}

SolverStatus Tableau::remove(Symbol marker, Symbol other, const SymbolicWeight& cost) {
    // First take the constraint's errors out of the objective, so that the
    // marker no longer appears in it unless it also appears in a restricted
    // row; the pivot below then never leaves an external symbol in the
    // objective.
    const SymbolicWeight refund = cost.scaled(-1.0);
    for (Symbol symbol : {marker, other}) {
        if (!symbol.isError())
            continue;
        if (auto basic = m_rows.find(symbol); basic != m_rows.end())
            m_objective.insert(basic->second, refund);
        else
            m_objective.insert(symbol, refund);
    }

    if (m_rows.find(marker) == m_rows.end()) {
        // A parametric marker is made basic first; its row then holds the
        // whole constraint and dropping it drops the constraint.
        if (std::optional<Symbol> leaving = markerLeavingRow(marker))
            pivot(*leaving, marker);
    }
    m_rows.erase(marker);
    return optimize(m_objective);
}

SolverStatus Tableau::moveEdit(Symbol plus, Symbol minus, double delta) {
    // The edit reads `variable - target = plus - minus`. Raising the target by
    // delta is the same system with plus standing for (plus + delta), or
    // minus for (minus - delta): only constants change, the objective's
    // coefficients do not, so the tableau stays optimal and the dual simplex
    // only has to restore feasibility.
    if (auto row = m_rows.find(plus); row != m_rows.end()) {
        row->second.add(-delta);
        noteIfInfeasible(row->first, row->second);
    } else if (auto row = m_rows.find(minus); row != m_rows.end()) {
        row->second.add(delta);
        noteIfInfeasible(row->first, row->second);
    } else {
        for (auto& [basic, row] : m_rows) {
            const double coefficient = row.coefficientFor(plus);
            if (coefficient == 0.0)
                continue;
            row.add(coefficient * delta);
            noteIfInfeasible(basic, row);
        }
    }
    return dualOptimize();
}

void Tableau::forget(Symbol symbol) {
    m_rows.erase(symbol);
    for (auto& [basic, row] : m_rows)
        row.remove(symbol);
    m_objective.remove(symbol);
}

double Tableau::valueOf(Symbol symbol) const {
    auto row = m_rows.find(symbol);
    return row == m_rows.end() ? 0.0 : row->second.constant();
}

std::optional<Symbol> Tableau::chooseSubject(const Row& row, Symbol marker, Symbol other) const {
    // An unrestricted symbol can take any value, so it is always a safe
    // subject and keeps the row out of the simplex proper.
    for (const auto& [symbol, coefficient] : row.cells()) {
        if (symbol.isExternal())
            return symbol;
    }
    // A fresh slack or error appears in no other row; with a negative
    // coefficient it starts at constant / |coefficient| >= 0.
    if (marker.isPivotable() && row.coefficientFor(marker) < 0.0)
        return marker;
    if (other.isPivotable() && row.coefficientFor(other) < 0.0)
        return other;
    return std::nullopt;
}

void Tableau::addCost(Symbol symbol, const SymbolicWeight& cost) {
    if (symbol.isError())
        m_objective.insert(symbol, cost);
}

SolverStatus Tableau::addWithArtificialVariable(const Row& row) {
    // Phase one for a single row: give it an artificial basic variable equal
    // to the row and minimise that variable. The row is satisfiable exactly
    // when the minimum is zero.
    const Symbol artificial = makeSymbol(Symbol::Kind::slack);
    m_rows.emplace(artificial, row);
    m_artificial.emplace();
    m_artificial->insert(row, SymbolicWeight::at(kArtificialLevel));

    const SolverStatus status = optimize(*m_artificial);
    const bool satisfiable = m_artificial->constant().isZero();
    m_artificial.reset();
    if (!status.ok())
        return status;
    if (!satisfiable)
        return SolverError::unsatisfiableConstraint;

    if (auto node = m_rows.extract(artificial)) {
        // Still basic, at zero. Its row keeps the constraint's own slack (that
        // slack appears in no other row, so no pivot removed it), so there is
        // always a symbol to pivot it out with.
        Row artificialRow = std::move(node.mapped());
        if (!artificialRow.cells().empty()) {
            auto entering = std::find_if(artificialRow.cells().begin(), artificialRow.cells().end(),
                                         [](const auto& cell) { return cell.first.isPivotable(); });
            if (entering == artificialRow.cells().end())
                return SolverError::internalError;
            const Symbol enteringSymbol = entering->first;
            artificialRow.solveFor(artificial, enteringSymbol);
            substitute(enteringSymbol, artificialRow);
            m_rows.emplace(enteringSymbol, std::move(artificialRow));
        }
    }
    // Parametric at zero: fixing it at zero for good is the constraint.
    for (auto& [basic, tableauRow] : m_rows)
        tableauRow.remove(artificial);
    m_objective.remove(artificial);
    return SolverStatus::success();
}

SolverStatus Tableau::optimize(const Objective& objective) {
    // Dantzig's rule (the most improving symbol enters) needs few pivots but
    // can cycle at a degenerate vertex, and layouts are full of those (many
    // edges meeting at one point). So as soon as a pivot leaves the solution
    // where it was, Bland's rule takes over until a pivot moves it again:
    // Bland's rule cannot cycle, and a pivot that moves the solution strictly
    // lowers the objective, so no basis ever comes back. Bland's rule alone
    // would also do, but takes twenty times the pivots on a long chain of
    // views.
    bool degenerate = false;
    const std::size_t limit = pivotLimit(m_rows.size());
    for (std::size_t pivots = 0; pivots < limit; ++pivots) {
        const std::optional<Symbol> entering =
            degenerate ? lowestImprovingSymbol(objective) : mostImprovingSymbol(objective);
        if (!entering)
            return SolverStatus::success();
        const std::optional<Leaving> leaving = leavingRowFor(*entering);
        if (!leaving)
            return SolverError::internalError; // unbounded: errors are never negative
        degenerate = leaving->ratio == 0.0;
        pivot(leaving->symbol, *entering);
    }
    return SolverError::internalError;
}

std::optional<Symbol> Tableau::lowestImprovingSymbol(const Objective& objective) {
    // Cells are in id order: the first improving one is the lowest-numbered.
    for (const auto& [symbol, weight] : objective.cells()) {
        if (symbol.isPivotable() && weight.isNegative())
            return symbol;
    }
    return std::nullopt;
}

std::optional<Symbol> Tableau::mostImprovingSymbol(const Objective& objective) {
    const SymbolicWeight* most = nullptr;
    std::optional<Symbol> entering;
    for (const auto& [symbol, weight] : objective.cells()) {
        if (symbol.isPivotable() && weight.isNegative() &&
            (!most || SymbolicWeight::compare(weight, *most) < 0)) {
            most = &weight;
            entering = symbol;
        }
    }
    return entering;
}

SolverStatus Tableau::dualOptimize() {
    const std::size_t limit = pivotLimit(m_rows.size());
    for (std::size_t pivots = 0; !m_infeasible.empty(); ++pivots) {
        if (pivots == limit)
            return SolverError::internalError;
        // Bland's rule on the dual side: the lowest-numbered infeasible row
        // leaves.
        const Symbol leaving = *m_infeasible.begin();
        m_infeasible.erase(m_infeasible.begin());
        auto row = m_rows.find(leaving);
        if (row == m_rows.end() || nearZero(row->second.constant()) || row->second.constant() > 0.0)
            continue;
        const std::optional<Symbol> entering = dualEnteringSymbol(row->second);
        if (!entering)
            return SolverError::internalError; // the required constraints conflict
        pivot(leaving, *entering);
    }
    return SolverStatus::success();
}

std::optional<Tableau::Leaving> Tableau::leavingRowFor(Symbol entering) const {
    std::optional<Leaving> leaving;
    double smallestRatio = std::numeric_limits<double>::infinity();
    for (const auto& [basic, row] : m_rows) {
        if (basic.isExternal())
            continue;
        const double coefficient = row.coefficientFor(entering);
        if (coefficient >= 0.0)
            continue;
        // Near-zero constants are zero, so degenerate rows tie exactly and
        // the first (lowest-numbered) one wins.
        const double ratio = nearZero(row.constant()) ? 0.0 : -row.constant() / coefficient;
        if (ratio < smallestRatio) {
            smallestRatio = ratio;
            leaving = Leaving{basic, ratio};
        }
    }
    return leaving;
}

std::optional<Symbol> Tableau::dualEnteringSymbol(const Row& row) const {
    // Of the symbols that can lift the row to zero, the one whose entry costs
    // least per unit keeps every objective coefficient non-negative.
    std::optional<Symbol> entering;
    SymbolicWeight smallestRatio;
    for (const auto& [symbol, coefficient] : row.cells()) {
        if (coefficient <= 0.0 || !symbol.isPivotable())
            continue;
        SymbolicWeight ratio = m_objective.coefficientFor(symbol).scaled(1.0 / coefficient);
        if (!entering || SymbolicWeight::compare(ratio, smallestRatio) < 0) {
            entering = symbol;
            smallestRatio = std::move(ratio);
        }
    }
    return entering;
}

std::optional<Symbol> Tableau::markerLeavingRow(Symbol marker) const {
    // Prefer a restricted row that the marker drives towards zero (smallest
    // ratio keeps the others feasible), then a restricted row it drives away
    // from zero, and only then an unrestricted row.
    std::optional<Symbol> decreasing;
    std::optional<Symbol> increasing;
    std::optional<Symbol> unrestricted;
    double decreasingRatio = std::numeric_limits<double>::infinity();
    double increasingRatio = std::numeric_limits<double>::infinity();
    for (const auto& [basic, row] : m_rows) {
        const double coefficient = row.coefficientFor(marker);
        if (coefficient == 0.0)
            continue;
        if (basic.isExternal()) {
            if (!unrestricted)
                unrestricted = basic;
        } else if (coefficient < 0.0) {
            const double ratio = -row.constant() / coefficient;
            if (ratio < decreasingRatio) {
                decreasingRatio = ratio;
                decreasing = basic;
            }
        } else {
            const double ratio = row.constant() / coefficient;
            if (ratio < increasingRatio) {
                increasingRatio = ratio;
                increasing = basic;
            }
        }
    }
    if (decreasing)
        return decreasing;
    if (increasing)
        return increasing;
    return unrestricted;
}

void Tableau::pivot(Symbol leaving, Symbol entering) {
    auto node = m_rows.extract(leaving);
    Row row = std::move(node.mapped());
    row.solveFor(leaving, entering);
    substitute(entering, row);
    m_rows.emplace(entering, std::move(row));
}

void Tableau::substitute(Symbol symbol, const Row& row) {
    for (auto& [basic, tableauRow] : m_rows) {
        if (tableauRow.substitute(symbol, row))
            noteIfInfeasible(basic, tableauRow);
    }
    m_objective.substitute(symbol, row);
    if (m_artificial)
        m_artificial->substitute(symbol, row);
}

void Tableau::noteIfInfeasible(Symbol basic, const Row& row) {
    if (!basic.isExternal() && row.constant() < 0.0 && !nearZero(row.constant()))
        m_infeasible.insert(basic);
}

} // namespace UIKit::Layout::Simplex
