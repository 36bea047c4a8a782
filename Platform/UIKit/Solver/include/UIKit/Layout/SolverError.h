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

// A short English description, for logs.
const char* describe(SolverError error);

// The outcome of a solver operation: success(), or the error that refused
// it. The platform's convention for a status: ok() on success, error() of a
// refusal only (reading it from a success is a bug and aborts), and no test
// as a bool that could be read the wrong way round.
class [[nodiscard]] SolverStatus {
public:
    static SolverStatus success() { return SolverStatus(); }
    SolverStatus(SolverError error) : m_error(error) {}

    bool ok() const { return !m_error.has_value(); }
    SolverError error() const;

    bool operator==(const SolverStatus&) const = default;

private:
    SolverStatus() = default;
    std::optional<SolverError> m_error;
};

} // namespace UIKit::Layout
