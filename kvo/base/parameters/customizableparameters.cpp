// kvo/base/parameters/customizableparameters.cpp: the parameters that describe settings objects.
#include "kvo/base/settings/customizable.h"

#include "kvo/base/messages.h"
#include "kvo/base/parameters/customizableparameter.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/exception.h"

namespace kvo::base {

// Lets a settings object describe itself as parameters. The public methods take the object's read
// lock and hand their arguments to the _L methods, which do the work and take no lock themselves.
// By default fillParameterSet_L adds nothing, while createParameter_L builds a container parameter
// with this object as its prototype.
void Customizable::fillParameterSet(const ParameterOptions& options, ParameterSet& set,
                                    const kvo::Iid& originator) const
{
    ReadLockGuard guard(*this);
    fillParameterSet_L(options, set, originator);
}

SmartItem<Parameter> Customizable::createParameter(const std::wstring& identifier, const std::wstring& name,
                                                   const ParameterOptions& options,
                                                   const std::wstring& description, const std::wstring& help,
                                                   const std::wstring& owner, int transferableDataBehavior) const
{
    ReadLockGuard guard(*this);
    return createParameter_L(identifier, name, options, description, help, owner, transferableDataBehavior);
}

// Leaves the set as it came, so an object without a description of its own contributes no nested
// parameters.
void Customizable::fillParameterSet_L(const ParameterOptions&, ParameterSet&, const kvo::Iid&) const
{
}

SmartItem<Parameter> Customizable::createParameter_L(const std::wstring& identifier, const std::wstring& name,
                                                     const ParameterOptions& options,
                                                     const std::wstring& description, const std::wstring& help,
                                                     const std::wstring& owner, int transferableDataBehavior) const
{
    // Passing this as the prototype is what gives the parameter its nested set.
    SmartItem<Parameter> parameter(
        new CustomizableParameter(identifier, name, options, description, help, owner, this));
    // The nested parameters get behaviour 1; the parameter itself the behaviour asked for.
    parameter->setTransferableDataBehavior(1, true, kvo::Iid::none());
    // Comes last so that the requested value is the one the parameter itself ends with. For a
    // request of 6 the parameter has 6 and its nested parameters keep 1.
    parameter->setTransferableDataBehavior(transferableDataBehavior, false, kvo::Iid::none());
    return parameter;
}

} // namespace kvo::base
