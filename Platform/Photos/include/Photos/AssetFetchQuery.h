#pragma once
// Fetch options turned into one parametrised SQL query over the index.
// Keys are looked up in the fixed table of asset attributes and only that
// table's column names are written into the text; every constant becomes a
// "?" bound from `bindings`, in order. Nothing of the predicate's format or
// of its arguments is ever pasted into the SQL. A plain value; compiling has
// no side effects and may run on any thread.

#include <Foundation/Result.h>
#include <Photos/PHFetchOptions.h>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace Photos {

class AssetFetchQuery {
public:
    using Binding = std::variant<std::nullptr_t, long long, double, std::string>;

    // The query for options (null: every asset in the order they were
    // added); selectedOnly keeps it to the assets that limited access shows.
    // Fails with invalidFetchOptions on a key the assets do not have, a
    // constant of the wrong type for its key, or an order against nil.
    static Foundation::Result<AssetFetchQuery> compile(const PHFetchOptions* options,
                                                       bool selectedOnly);

    const std::string& sql() const { return m_sql; }
    const std::vector<Binding>& bindings() const { return m_bindings; }

private:
    AssetFetchQuery(std::string sql, std::vector<Binding> bindings)
        : m_sql(std::move(sql)), m_bindings(std::move(bindings)) {}

    std::string m_sql;
    std::vector<Binding> m_bindings;
};

} // namespace Photos
