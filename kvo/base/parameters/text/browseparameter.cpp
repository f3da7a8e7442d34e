// kvo/base/parameters/text/browseparameter.cpp
#include "kvo/base/parameters/text/browseparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/uid.h"

namespace kvo::base {

namespace {
// Adds a browse mode to a common parameter, in memory and in its stored array form. Writing and
// reading call Parameter first and then handle the one extra key, so a derived class can extend
// the chain in the same way. The mode is kept as given, without a range check.
const std::wstring KeyBrowseMode = L"browseMode";
} // namespace

BrowseParameter::BrowseParameter(const std::wstring& identifier, const std::wstring& name, bool editable,
                                 bool visible, const std::wstring& description, const std::wstring& help,
                                 const std::wstring& owner, ValueType* defaultValue, int browseMode)
    : Parameter(identifier, name, editable, visible, description, help, owner, defaultValue, SmartItem<Array>())
    , m_browseMode(browseMode)
{
}

BrowseParameter::BrowseParameter(const BrowseParameter& other) = default;

uint32_t BrowseParameter::getUid() const
{
    return Uid::BrowseParameter;
}

bool BrowseParameter::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::BrowseParameter || Parameter::isSubclassOf(uid);
}

std::wstring BrowseParameter::getClassName() const
{
    return L"BrowseParameter";
}

void BrowseParameter::fillArray(Array& array)
{
    Parameter::fillArray(array);
    array.addInt(KeyBrowseMode, m_browseMode, kvo::Iid::none());
}

void BrowseParameter::fromArray(const Array& array, bool notify)
{
    // The base is told not to notify, so the change is reported from here once, after the mode is
    // set too.
    Parameter::fromArray(array, false);
    // An array without the key reads as typing and browsing.
    m_browseMode = const_cast<Array&>(array).getInt(KeyBrowseMode, TypeAndBrowse);
    if (notify)
        sendParameterChange(std::wstring(), kvo::Iid::null());
}

} // namespace kvo::base
