// kvo/base/parameters/filteredlist.h
#pragma once

#include "kvo/base/settings/customizable.h"
#include "kvo/base/smartitem.h"

namespace kvo::base {

class Reference;

// The settings object kind that a filtered-list parameter describes. No object of it is made
// here: values come from stored data or other components.
class FilteredList : public Customizable
{
public:
    FilteredList() = default;
    FilteredList(const FilteredList& source, CopyInfo* info) : Customizable(source, info) {}

    // Makes the reference the entry the list refers to. The kinds that keep one override it; the
    // others refuse with "Function not implemented.".
    virtual void setReferredEntry(const Reference& reference, const kvo::Iid& originator);
};

// The plain settings object for filtered-list data; additions and removals take its write guard.
class FilteredListData : public Customizable
{
public:
    FilteredListData() = default;
    FilteredListData(const FilteredListData& source, CopyInfo* info) : Customizable(source, info) {}
    // Empties itself before the settings object goes.
    ~FilteredListData() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    using Customizable::remove;
    void remove(unsigned index, const kvo::Iid& originator) override;
    using Customizable::addArray;
    virtual int addArray(const std::wstring& identifier, const SmartItem<Array>& array, const kvo::Iid& originator);
    using Customizable::addReference;
    virtual int addReference(const std::wstring& identifier, const Reference& reference, const kvo::Iid& originator);

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override;
};

} // namespace kvo::base
