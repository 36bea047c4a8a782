/*
 * Each construction allocates its own data, so equal names stay distinct variables.
 */
#include <UIKit/Layout/Variable.h>

namespace UIKit::Layout {

Variable::Variable(std::string_view name) : m_data(std::make_shared<Data>()) {
    m_data->name = std::string(name);
}

} // namespace UIKit::Layout
