#pragma once
// A column of the simplex tableau. External symbols stand for the caller's
// variables and are unrestricted in sign; slack, error and dummy symbols are
// the solver's own and are never negative (a dummy is pinned at zero: it marks
// a required equality and never enters the basis). Ids grow in creation order
// within one tableau and give the fixed order that Bland's rule needs.

#include <cstdint>

namespace UIKit::Layout::Simplex {

struct Symbol {
    enum class Kind { invalid, external, slack, error, dummy };

    std::uint64_t id = 0;
    Kind kind = Kind::invalid;

    bool isValid() const { return kind != Kind::invalid; }
    bool isExternal() const { return kind == Kind::external; }
    bool isDummy() const { return kind == Kind::dummy; }
    bool isError() const { return kind == Kind::error; }
    // A symbol the simplex may bring into the basis.
    bool isPivotable() const { return kind == Kind::slack || kind == Kind::error; }

    friend bool operator==(Symbol a, Symbol b) { return a.id == b.id; }
    friend bool operator<(Symbol a, Symbol b) { return a.id < b.id; }
};

} // namespace UIKit::Layout::Simplex
