// kvo/base/parameters/filteredlistparameter.cpp
#include "kvo/base/parameters/filteredlistparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/filteredlist.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storedobject.h"
#include "kvo/cast.h"

namespace kvo::base {

namespace {
// Describes a parameter whose value is a FilteredList kept in the value array under the
// parameter's own identifier. getData fetches that entry and converts it, and the summary is then
// asked of the list itself. The list given to the constructor only supplies type information and
// decides whether a parameter set is made; this class keeps no pointer to it.
constexpr uint32_t FilteredListParameterUid = 0x20046;

// Called while the base class is being built, so the null case is settled here, before the list is
// dereferenced.
TypeInfoList listTypes(const FilteredList* filteredList)
{
    return filteredList ? filteredList->getTypeInfoList() : TypeInfoList();
}
} // namespace

// Without a list the base class receives an empty pointer, not an empty set. With one, the new set
// starts with no entries, as the list is not asked to fill it.
FilteredListParameter::FilteredListParameter(const std::wstring& identifier, const std::wstring& name,
                                             const ParameterOptions& options, const std::wstring& description,
                                             const std::wstring& help, const std::wstring& owner,
                                             const FilteredList* filteredList)
    : ContainerParameter(identifier, name, options.isEditable(), options.isVisible(), description, help, owner,
                         listTypes(filteredList),
                         filteredList ? SmartItem<ParameterSet>(new ParameterSet) : SmartItem<ParameterSet>())
{
    setDetailOption(1, kvo::Iid::null());
    setTransferableDataBehavior(6, false, kvo::Iid::null());
}

FilteredListParameter::FilteredListParameter()
    : FilteredListParameter(std::wstring(), std::wstring(), ParameterOptions(true, true), std::wstring(),
                            std::wstring(), std::wstring(), nullptr)
{
}

FilteredListParameter::~FilteredListParameter() = default;

uint32_t FilteredListParameter::getUid() const
{
    return FilteredListParameterUid;
}

bool FilteredListParameter::isSubclassOf(uint32_t uid) const
{
    return uid == FilteredListParameterUid || ContainerParameter::isSubclassOf(uid);
}

std::wstring FilteredListParameter::getClassName() const
{
    return L"FilteredListParameter";
}

SmartItem<Parameter> FilteredListParameter::clone() const
{
    // Callers must test the result before using it.
    return SmartItem<Parameter>();
}

bool FilteredListParameter::containsParameterSet() const
{
    // Stays false even when the constructor made a set, so it does not tell whether a set exists.
    return false;
}

SmartItem<SummaryFormat> FilteredListParameter::getSummaryFormat(Array& values) const
{
    // Needs a list stored under the identifier in the values; the parameter set plays no part.
    return getData(values)->getSummaryFormat();
}

SmartItem<FilteredList> FilteredListParameter::getData(Array& values)
{
    return storedAs<FilteredList>(values.getArray(getIdentifier()), getIdentifier(),
                                  KVO_HERE(FNC_getData, CLS_FilteredListParameter));
}

SmartItem<const FilteredList> FilteredListParameter::getData(Array& values) const
{
    // The temporary item lives until the end of the return expression, so the list is still held
    // while the const item is built from its raw pointer.
    return SmartItem<const FilteredList>(storedAs<FilteredList>(values.getArray(getIdentifier()), getIdentifier(),
                                                                KVO_HERE(FNC_getData, CLS_FilteredListParameter))
                                             .get());
}

} // namespace kvo::base
