// kvo/base/parameters/filteredlistparameter.h
#pragma once

#include "kvo/base/parameters/containerparameter.h"

namespace kvo::base {

class FilteredList;
class ParameterOptions;

// A container parameter whose value is a filtered list object; it shows that object's summary
// and offers no nested level of its own. It is not copied.
class FilteredListParameter : public ContainerParameter
{
public:
    // With a list: a new empty set and the list's type information.
    FilteredListParameter(const std::wstring& identifier, const std::wstring& name, const ParameterOptions& options,
                          const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                          const FilteredList* filteredList);
    // What the class factory makes: editable and visible, no list.
    FilteredListParameter();
    ~FilteredListParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Empty: the kind is not copied.
    SmartItem<Parameter> clone() const override;
    bool containsParameterSet() const override;
    SmartItem<SummaryFormat> getSummaryFormat(Array& values) const override;

    SmartItem<FilteredList> getData(Array& values);
    SmartItem<const FilteredList> getData(Array& values) const;
};

} // namespace kvo::base
