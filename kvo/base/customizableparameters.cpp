// kvo/base/customizableparameters.cpp: the parameters that describe settings objects.
#include "kvo/base/customizable.h"

#include "kvo/base/lockguard.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameter.h"
#include "kvo/base/parameteroptions.h"
#include "kvo/base/parameterset.h"
#include "kvo/exception.h"

namespace kvo::base {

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

void Customizable::fillParameterSet_L(const ParameterOptions&, ParameterSet&, const kvo::Iid&) const
{
}

// The parameter of a customizable value is the container parameter of customizable objects,
// which this library does not have yet: until it exists, there is no parameter to give.
SmartItem<Parameter> Customizable::createParameter_L(const std::wstring&, const std::wstring&,
                                                     const ParameterOptions&, const std::wstring&,
                                                     const std::wstring&, const std::wstring&, int) const
{
    throw makeException(msg::FunctionNotImplemented, {}, KVO_HERE(FNC_createParameter_L, CLS_Customizable));
}

} // namespace kvo::base
