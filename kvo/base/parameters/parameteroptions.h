// kvo/base/parameters/parameteroptions.h
#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"

#include <cstdint>

namespace kvo::base {

class Unit;
class UnitProvider;

// The common options that settings objects and views hand to parameter factories: editable,
// visible and the provider of display units. The provider is kept alive through its body.
class ParameterOptions
{
public:
    // The provider must be a reference-counted body; anything else is a fatal cast error.
    ParameterOptions(bool editable, bool visible, UnitProvider* unitProvider = nullptr);
    ParameterOptions(const ParameterOptions& other);
    ParameterOptions& operator=(const ParameterOptions& other);
    ~ParameterOptions();

    bool isEditable() const { return m_editable; }
    bool isVisible() const { return m_visible; }
    void setEditable(bool editable) { m_editable = editable; }
    void setVisible(bool visible) { m_visible = visible; }
    UnitProvider* getUnitProvider() const { return m_unitProvider; }

    // The provider's nominal or deviation unit; without an answer the display unit of the
    // quantity (a deviation of a positive length is shown as a length).
    SmartItem<Unit> getUnit(int16_t quantityId, bool nominal) const;

private:
    bool m_editable;
    bool m_visible;
    UnitProvider* m_unitProvider = nullptr;
    SmartItem<SmartBodyBase> m_unitProviderBody;
};

} // namespace kvo::base
