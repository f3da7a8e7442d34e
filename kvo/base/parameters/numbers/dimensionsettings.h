// kvo/base/parameters/numbers/dimensionsettings.h
#pragma once

#include "kvo/base/collections/collectionfacade.h"
#include "kvo/base/collections/element.h"
#include "kvo/base/parameters/unitprovider.h"

namespace kvo::base {

class DimensionDisplayCtm;

// A set of dimension display settings for angles, lengths and multipliers; it answers the units
// in which parameters show nominal values and deviations.
class DimensionSettingsElement : public ListElement, public UnitProvider
{
public:
    DimensionSettingsElement() = default;
    DimensionSettingsElement(const DimensionSettingsElement& source, CopyInfo* info) : ListElement(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    bool getKindFlag() const override { return true; }

    // "Angle", "Length" and "Multiplier" in their display units; switches the element active.
    void addDefaultDimensions();

    // Empty for quantities without a setting; a positive length is shown like a length.
    SmartItem<Unit> getNominalUnit(int16_t quantityId) const override;
    SmartItem<Unit> getDeviationUnit(int16_t quantityId) const override;

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override;
    std::wstring getDefaultElementName_L() const override;
    void onInitialize() override {}

private:
    SmartItem<Unit> lookUpUnit(int16_t quantityId, bool deviation) const;
};

// The stored collection of dimension display settings; never empty, with a default element.
class DimensionSettingsCollection : public CollectionFacade
{
public:
    DimensionSettingsCollection();
    DimensionSettingsCollection(const DimensionSettingsCollection& source);
    ~DimensionSettingsCollection() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Storable> createClone() const override;

    // A new element with the default dimensions.
    SmartItem<Element> createElement() override;
    int getElementUid() override;
};

} // namespace kvo::base
