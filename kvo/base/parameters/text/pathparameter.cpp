// kvo/base/parameters/text/pathparameter.cpp
#include "kvo/base/parameters/text/pathparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/parameters/typeinfolist.h"
#include "kvo/base/smartbase.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storedobject.h"
#include "kvo/cast.h"
#include "kvo/os/windowspath.h"

namespace kvo::base {

namespace {
// Adds a dialog caption and a forced letter case to a browse parameter, and gives derived classes
// access to the path inside its values. Writing and reading go through BrowseParameter first, then
// the caption, then the case. Access to a live value runs through pathOf, which turns a general
// storable into a StorableWindowsPath. readDefaultPath works on a stored array instead and returns
// a separate object.
const std::wstring KeyCaption = L"caption";
const std::wstring KeyDefault = L"default";
} // namespace

// The letter case starts as None; it is set later through setCharacterCase or fromArray.
PathParameter::PathParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                             const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                             ValueType* defaultValue, int browseMode, const std::wstring& caption)
    : BrowseParameter(identifier, name, editable, visible, description, help, owner, defaultValue, browseMode)
    , CharacterCaseProperty(None)
    , m_caption(caption)
{
}

PathParameter::PathParameter(const PathParameter& other) = default;

uint32_t PathParameter::getUid() const
{
    return Uid::PathParameter;
}

bool PathParameter::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::PathParameter || BrowseParameter::isSubclassOf(uid);
}

std::wstring PathParameter::getClassName() const
{
    return L"PathParameter";
}

void PathParameter::fillArray(Array& array)
{
    BrowseParameter::fillArray(array);
    array.addWString(KeyCaption, m_caption, kvo::Iid::none());
    CharacterCaseProperty::fillArray(array);
}

void PathParameter::fromArray(const Array& array, bool notify)
{
    // Not notified here, so that a single report goes out after the caption and the case are read.
    BrowseParameter::fromArray(array, false);
    m_caption = const_cast<Array&>(array).getWString(KeyCaption, std::wstring());
    CharacterCaseProperty::fromArray(array);
    if (notify)
        sendParameterChange(std::wstring(), getIid());
}

TypeInfoList PathParameter::getTypeInfo() const
{
    return TypeInfoList(TypeInfo(ValueTypeCode::WString, int16_t(0)));
}

// Only reports the change: unlike in CharParameter, the default value is not converted here.
void PathParameter::onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator)
{
    sendParameterChange(memberKey, originator);
}

bool PathParameter::applyCharacterCase(kvo::os::WindowsPath& path) const
{
    std::wstring text = path.toWString();
    // Picks the std::wstring overload, which the using-declaration in the class keeps visible next
    // to this one.
    if (!applyCharacterCase(text))
        return false;
    path.setString(text);   // the path keeps its own separator
    return true;
}

kvo::os::WindowsPath PathParameter::getDefaultPath() const
{
    return getDefaultStorablePath().getPath();
}

StorableWindowsPath& PathParameter::pathOf(const SmartItem<Storable>& storable)
{
    // An empty item is caught here, before the cast; a storable of another type is left to the
    // cast.
    if (!storable)
        SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    return *kvo::Cast::dynamicPointerCast<StorableWindowsPath>(storable.get());
}

StorableWindowsPath& PathParameter::getDefaultStorablePath() const
{
    return pathOf(getDefaultValue()->getStorable());
}

SmartItem<StorableWindowsPath> PathParameter::readDefaultPath(const Array& array)
{
    Array& source = const_cast<Array&>(array);
    SmartItem<Storable> stored;
    // Without the key, stored stays empty, and dealing with that is left to storedAs, which gets
    // the key and the code location.
    if (source.contains(KeyDefault))
        stored = source.getStorable(KeyDefault);
    // A copy, so adjusting it leaves the stored tree alone.
    return SmartItem<StorableWindowsPath>(new StorableWindowsPath(
        *storedAs<StorableWindowsPath>(stored, KeyDefault, KVO_HERE(FNC_readDefaultPath, CLS_PathParameter))));
}

} // namespace kvo::base
