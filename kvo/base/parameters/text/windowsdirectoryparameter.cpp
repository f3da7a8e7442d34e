// kvo/base/parameters/text/windowsdirectoryparameter.cpp
#include "kvo/base/parameters/text/windowsdirectoryparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/storablevalue.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/windowspath.h"

namespace kvo::base {

namespace {
// Names the default in a change report when a new letter case has altered it.
const std::wstring KeyDefault = L"default";

// The base class keeps its default as a ValueType, so the path object is wrapped in a
// StorableValue first.
ValueType* newPathValue(const SmartItem<StorableWindowsPath>& path)
{
    return new StorableValue(SmartItem<Storable>(path));
}
} // namespace

// The folder is neither looked up nor brought to the forced case here, so a default may name a
// folder that does not exist.
WindowsDirectoryParameter::WindowsDirectoryParameter(const std::wstring& identifier, const std::wstring& name,
                                                     bool editable, bool visible, const std::wstring& description,
                                                     const std::wstring& help, const std::wstring& owner,
                                                     const std::wstring& caption, int browseMode,
                                                     const kvo::os::WindowsPath& defaultPath)
    : PathParameter(identifier, name, editable, visible, description, help, owner,
                    newPathValue(SmartItem<StorableWindowsPath>(new StorableWindowsPath(defaultPath))), browseMode,
                    caption)
{
}

WindowsDirectoryParameter::WindowsDirectoryParameter(const WindowsDirectoryParameter& other) = default;

uint32_t WindowsDirectoryParameter::getUid() const
{
    return Uid::WindowsDirectoryParameter;
}

bool WindowsDirectoryParameter::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::WindowsDirectoryParameter || PathParameter::isSubclassOf(uid);
}

std::wstring WindowsDirectoryParameter::getClassName() const
{
    return L"WindowsDirectoryParameter";
}

void WindowsDirectoryParameter::fromArray(const Array& array, bool notify)
{
    // Reads the common members first, the letter case among them, which is needed for the default
    // below. The report is held back until the default is in place.
    PathParameter::fromArray(array, false);
    SmartItem<StorableWindowsPath> path = readDefaultPath(array);
    // The adjusting is done on a copy of the path, and the stored object is touched only if the
    // case really changed.
    kvo::os::WindowsPath adjusted(path->getPath());
    if (applyCharacterCase(adjusted))
        path->setPath(adjusted);
    // Set even when nothing was adjusted, so that the default is the path object read here.
    Parameter::setDefaultValue(newPathValue(path), kvo::Iid::null());
    if (notify)
        sendParameterChange(std::wstring(), getIid());
}

void WindowsDirectoryParameter::setValueList(const SmartItem<Array>&, const kvo::Iid&)
{
    // Thrown for whatever list is given, an empty one included; both arguments are ignored.
    throw makeException(msg::FunctionNotImplemented, {},
                        KVO_HERE(FNC_setValueList, CLS_WindowsDirectoryParameter));
}

SmartItem<Parameter> WindowsDirectoryParameter::clone() const
{
    return SmartItem<Parameter>(new WindowsDirectoryParameter(*this));
}

void WindowsDirectoryParameter::checkValues(Array& values, const kvo::Iid& originator)
{
    Parameter::checkValues(values, originator);
    // Without a forced case there is nothing to adjust, so the entry is not even looked up.
    if (getCharacterCase() == None)
        return;
    // A reference to the path object of the entry: setPath below alters that object in place, and
    // the array gets no new entry.
    StorableWindowsPath& stored = pathOf(values.getStorable(static_cast<unsigned>(getValueIndex(values))));
    kvo::os::WindowsPath path(stored.getPath());
    if (applyCharacterCase(path))
        stored.setPath(path);
}

std::wstring WindowsDirectoryParameter::editValueToWString(Array& values, unsigned index) const
{
    // A copy takes the forced case, so what is shown can differ from what is stored until
    // checkValues has run.
    kvo::os::WindowsPath path(pathOf(values.getStorable(index)).getPath());
    applyCharacterCase(path);
    return path.toWString();
}

// Forces the case before the lookup, as wstringToEditValue does, so both methods judge a text by
// the same path.
int WindowsDirectoryParameter::validateEditValue(const std::wstring& text) const
{
    kvo::os::WindowsPath path(text);
    applyCharacterCase(path);
    return kvo::os::FileSystem::isDirectory(path) ? Valid : MustExist;
}

void WindowsDirectoryParameter::getEditValueValidationMessage(int code, std::wstring& message,
                                                              MessageKind& kind) const
{
    // MustExist is the one code that validateEditValue and wstringToEditValue report for a failed
    // check. Any other throws and leaves message and kind untouched.
    if (code != MustExist)
        throw makeException(msg::InvalidArgument, {},
                            KVO_HERE(FNC_getValidationMessage, CLS_WindowsDirectoryParameter));
    message = L"The specified directory does not exist. Please specify an existing directory";
    kind.set(2, 6, 0);
}

int WindowsDirectoryParameter::wstringToEditValue(const std::wstring& text, Array& values, unsigned index,
                                                  bool check, const kvo::Iid& originator) const
{
    kvo::os::WindowsPath path(text);
    applyCharacterCase(path);
    // The path tested is the adjusted one that is stored below. With check off the disk is not
    // consulted and a missing folder is accepted.
    if (check && !kvo::os::FileSystem::isDirectory(path))
        return MustExist;
    // The entry gets a new object, so the path object it held before is not altered.
    values.setStorable(index, SmartItem<Storable>(new StorableWindowsPath(path)), originator);
    return Valid;
}

void WindowsDirectoryParameter::onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator)
{
    kvo::os::WindowsPath path = getDefaultPath();
    if (applyCharacterCase(path)) {
        // The change is made on a copy of the default's path object, which then replaces it.
        // Anyone still holding the old object does not see it change.
        SmartItem<StorableWindowsPath> value(new StorableWindowsPath(getDefaultStorablePath()));
        value->setPath(path);
        Parameter::setDefaultValue(newPathValue(value), kvo::Iid::null());
        // A default that was altered is reported under its own key, and only after it has been
        // set, so listeners read the new path.
        sendParameterChange(KeyDefault, originator);
    }
    // Runs whether or not the default changed, because the change of memberKey has to be handled
    // in both cases.
    PathParameter::onCharacterCaseChanged(memberKey, originator);
}

} // namespace kvo::base
