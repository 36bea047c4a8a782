/*
 * Turns solver refusals into fixed English text and guards the reading of a status's error.
 */
#include <UIKit/Layout/SolverError.h>
#include <cstdio>
#include <cstdlib>

namespace UIKit::Layout {

const char* describe(SolverError error) {
    switch (error) {
    case SolverError::invalidConstraint:
        return "The constraint has a coefficient or constant that is not a finite number.";
    case SolverError::invalidPriority:
        return "The priority is outside 0 (exclusive) to 1000.";
    case SolverError::duplicateConstraint:
        return "The constraint has already been added.";
    case SolverError::unknownConstraint:
        return "The constraint has not been added.";
    case SolverError::unsatisfiableConstraint:
        return "The required constraint conflicts with the required constraints present.";
    case SolverError::duplicateEditVariable:
        return "The variable already has an edit.";
    case SolverError::unknownEditVariable:
        return "The variable has no edit.";
    case SolverError::requiredEditVariable:
        return "An edit cannot be required.";
    case SolverError::internalError:
        // internalError shares the final return with any value that matches no enumerator. With no
        // default label, a compiler can still warn when a new enumerator is left out here.
        break;
    }
    return "The solver failed internally.";
}

SolverError SolverStatus::error() const {
    // Dereferencing an empty optional is undefined behaviour, so the check runs in every build,
    // unlike an assert, and reports on stderr before it aborts.
    if (!m_error) {
        std::fputs("SolverStatus::error() read from a success\n", stderr);
        std::abort();
    }
    return *m_error;
}

} // namespace UIKit::Layout
