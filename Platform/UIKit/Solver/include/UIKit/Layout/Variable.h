#pragma once
// A solver variable: a handle to a named value that the solver writes when
// asked to (Solver::updateVariables). Copies share one value, so a view keeps
// its handles and reads what the last layout pass wrote. Identity, not the
// name, tells variables apart; the name is only for debugging.
//
// Not thread-safe: a variable belongs to the thread that runs its solver
// (the main thread, for UIKit's layout).

#include <memory>
#include <string>
#include <string_view>

namespace UIKit::Layout {

class Solver;

class Variable {
public:
    explicit Variable(std::string_view name = {});

    const std::string& name() const { return m_data->name; }
    // The value written by the last updateVariables of a solver that knows
    // the variable; 0 before that.
    double value() const { return m_data->value; }

    bool isSameAs(const Variable& other) const { return m_data == other.m_data; }
    // Stable for the variable's lifetime; for keying maps on identity.
    const void* identity() const { return m_data.get(); }

private:
    friend class Solver;
    void setValue(double value) const { m_data->value = value; }

    struct Data {
        std::string name;
        double value = 0.0;
    };
    std::shared_ptr<Data> m_data;
};

} // namespace UIKit::Layout
