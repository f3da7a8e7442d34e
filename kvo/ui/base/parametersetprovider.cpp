/*
 * Defines the virtual destructor, through which an implementation can be deleted by a pointer to
 * the interface.
 */
#include "kvo/ui/base/parametersetprovider.h"

namespace kvo::ui::base {

ParameterSetProvider::~ParameterSetProvider() = default;

} // namespace kvo::ui::base
