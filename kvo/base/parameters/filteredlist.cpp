// kvo/base/parameters/filteredlist.cpp
#include "kvo/base/parameters/filteredlist.h"

#include "kvo/base/messages.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/exception.h"

namespace kvo::base {

namespace {
// Implements a list object that refuses a referred entry unless a derived kind overrides that, and
// a plain data object whose changes run under its own write lock. The changing methods take the
// guard, let Customizable do the work and then end the guard.
constexpr uint32_t FilteredListDataUid = 0x2004C;
} // namespace

void FilteredList::setReferredEntry(const Reference&, const kvo::Iid&)
{
    throw makeException(msg::FunctionNotImplemented, {}, KVO_HERE(FNC_setReferredEntry, CLS_FilteredList));
}

FilteredListData::~FilteredListData()
{
    // Runs while the object is still a FilteredListData; once the base destructor has started,
    // virtual calls no longer reach the overrides of this class.
    clear(kvo::Iid::null());
}

uint32_t FilteredListData::getUid() const
{
    return FilteredListDataUid;
}

bool FilteredListData::isSubclassOf(uint32_t uid) const
{
    return uid == FilteredListDataUid || Customizable::isSubclassOf(uid);
}

std::wstring FilteredListData::getClassName() const
{
    return L"FilteredListData";
}

void FilteredListData::remove(unsigned index, const kvo::Iid& originator)
{
    WriteLockGuard guard(*this);
    Customizable::remove(index, originator);
    // Reached only when the base call returns normally; if it throws, just the guard's destructor
    // runs.
    guard.end();
}

int FilteredListData::addArray(const std::wstring& identifier, const SmartItem<Array>& array,
                               const kvo::Iid& originator)
{
    WriteLockGuard guard(*this);
    // The index is kept in a local so that the guard can be ended before returning it.
    const int index = Customizable::addArray(identifier, array, originator);
    guard.end();
    return index;
}

int FilteredListData::addReference(const std::wstring& identifier, const Reference& reference,
                                   const kvo::Iid& originator)
{
    WriteLockGuard guard(*this);
    const int index = Customizable::addReference(identifier, reference, originator);
    guard.end();
    return index;
}

SmartItem<Customizable> FilteredListData::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new FilteredListData(*this, info));
}

} // namespace kvo::base
