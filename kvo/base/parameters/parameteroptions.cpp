// kvo/base/parameters/parameteroptions.cpp
#include "kvo/base/parameters/parameteroptions.h"

#include "kvo/base/parameters/unitprovider.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/cast.h"

namespace kvo::base {

namespace {
// Resolves display units for parameters and carries their editable and visible flags. The unit
// provider is held twice, as a raw interface pointer for calls and as a counted body that keeps it
// alive, and both are set and copied together. A unit request goes to the provider first and falls
// back to the UnitManager.
constexpr int16_t LengthQuantity = 1;
constexpr int16_t PositiveLengthQuantity = 8;
} // namespace

UnitProvider::~UnitProvider() = default;

ParameterOptions::ParameterOptions(bool editable, bool visible, UnitProvider* unitProvider)
    : m_editable(editable)
    , m_visible(visible)
{
    if (unitProvider) {
        m_unitProviderBody = SmartItem<SmartBodyBase>(Cast::dynamicPointerCast<SmartBodyBase>(unitProvider, Cast::Side));
        // A dead body counts as no provider.
        m_unitProvider = m_unitProviderBody ? unitProvider : nullptr;
    }
}

ParameterOptions::ParameterOptions(const ParameterOptions& other) = default;

// The raw pointer and the body are taken over as a pair, so the pointer still refers to the object
// that the body holds.
ParameterOptions& ParameterOptions::operator=(const ParameterOptions& other)
{
    if (this != &other) {
        m_editable = other.m_editable;
        m_visible = other.m_visible;
        m_unitProvider = other.m_unitProvider;
        m_unitProviderBody = other.m_unitProviderBody;
    }
    return *this;
}

ParameterOptions::~ParameterOptions() = default;

SmartItem<Unit> ParameterOptions::getUnit(int16_t quantityId, bool nominal) const
{
    if (m_unitProvider) {
        SmartItem<Unit> unit = nominal ? m_unitProvider->getNominalUnit(quantityId)
                                       : m_unitProvider->getDeviationUnit(quantityId);
        if (unit)
            return unit;
    }
    // The provider was asked with the unmapped quantity; just the fallback maps. So quantity 8 as
    // a deviation asks for the display unit of 1, while 8 as a nominal stays 8.
    const int16_t quantity = (!nominal && quantityId == PositiveLengthQuantity) ? LengthQuantity : quantityId;
    return UnitManager::getDisplayUnit(quantity);
}

} // namespace kvo::base
