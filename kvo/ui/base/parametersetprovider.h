// kvo/ui/base/parametersetprovider.h
#pragma once

#include "kvo/base/smartitem.h"

namespace kvo::base {
class ParameterOptions;
class ParameterSet;
}

namespace kvo::ui::base {

// Supplies the parameter set a view shows, on request. An implementation is a reference-counted
// body, so that a view can keep it alive.
class ParameterSetProvider
{
public:
    virtual ~ParameterSetProvider();

    // The set to show; never empty.
    virtual kvo::base::SmartItem<kvo::base::ParameterSet> getParameterSet(const kvo::base::ParameterOptions& options) = 0;
};

} // namespace kvo::ui::base
