/*
 * Defines the virtual destructor through which read-only switches can be deleted.
 */
#include "kvo/ui/readonly.h"

namespace kvo::ui {

ReadOnlyBase::~ReadOnlyBase() = default;

} // namespace kvo::ui
