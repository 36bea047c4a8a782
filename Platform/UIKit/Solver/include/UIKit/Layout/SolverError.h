#pragma once
// Why a solver operation was refused. Every refused operation leaves the
// solver as it was, except internalError, which reports a numerical breakdown
// that should never happen; after it, reset the solver.

#include <optional>

namespace UIKit::Layout {

enum class SolverError {
    invalidConstraint,       // a coefficient, constant or suggested value is not finite
    invalidPriority,         // outside (0, 1000]
    duplicateConstraint,     // the constraint is already in the solver
    unknownConstraint,       // the constraint is not in the solver
    unsatisfiableConstraint, // a required constraint conflicts with the required ones present
    duplicateEditVariable,   // the variable already has an edit
    unknownEditVariable,     // the variable has no edit
    requiredEditVariable,    // an edit must be non-required, so suggestions can always be met
    internalError,
};

// An absent error is success.
using SolverStatus = std::optional<SolverError>;

// A short English description, for logs.
const char* describe(SolverError error);

} // namespace UIKit::Layout
