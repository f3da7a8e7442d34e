// kvo/base/parameters/text/windowsfileparameter.cpp
#include "kvo/base/parameters/text/windowsfileparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/events/modificationevent.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/text/pathprovider.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/storablevalue.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/os/windowspath.h"

namespace kvo::base {

namespace {
const std::wstring KeyDefault = L"default";
// Sent in place of a member key when the followed provider has a new base folder. No member is
// stored under this text.
const std::wstring KeyBaseFolderChanged = L"Base directory changed";

// Wraps the path object as the kind of value in which Parameter keeps its default.
ValueType* newPathValue(const SmartItem<StorableWindowsPath>& path)
{
    return new StorableValue(SmartItem<Storable>(path));
}
} // namespace

// The default path is stored as given: no extension is added and the file is not looked for.
WindowsFileParameter::WindowsFileParameter(const std::wstring& identifier, const std::wstring& name, bool editable,
                                           bool visible, const std::wstring& description, const std::wstring& help,
                                           const std::wstring& owner, int browseMode, int displayMode,
                                           const std::wstring& caption, const FileFilter& filter,
                                           int defaultFilterIndex, bool mustExist, bool overwritePrompt,
                                           bool createPrompt, bool emptyAllowed, const kvo::os::WindowsPath& defaultPath)
    : FileParameterBase(identifier, name, editable, visible, description, help, owner,
                        newPathValue(SmartItem<StorableWindowsPath>(new StorableWindowsPath(defaultPath))), browseMode,
                        displayMode, caption, filter, defaultFilterIndex, mustExist, overwritePrompt, createPrompt,
                        emptyAllowed)
{
}

// The copy leaves out m_followed on purpose. The provider's listener list holds the original, not
// the copy; with the pair taken over, follow would see the same provider, return early and never
// register the copy.
WindowsFileParameter::WindowsFileParameter(const WindowsFileParameter& other)
    : FileParameterBase(other)
{
}

WindowsFileParameter::~WindowsFileParameter()
{
    // An empty pair has no target, so follow takes this object off the provider's listener list
    // and adds it nowhere. Without this the provider would later call an object that is gone.
    follow({nullptr, {}});
}

uint32_t WindowsFileParameter::getUid() const
{
    return Uid::WindowsFileParameter;
}

bool WindowsFileParameter::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::WindowsFileParameter || FileParameterBase::isSubclassOf(uid);
}

std::wstring WindowsFileParameter::getClassName() const
{
    return L"WindowsFileParameter";
}

void WindowsFileParameter::fromArray(const Array& array, bool notify)
{
    // Must run before the default is adjusted, because it restores the settings which that work
    // relies on. The report is left to the end.
    FileParameterBase::fromArray(array, false);
    SmartItem<StorableWindowsPath> path = readDefaultPath(array);
    kvo::os::WindowsPath adjusted(path->getPath());
    // The extension is added before the case is forced, so the added characters get the forced
    // case too. Both results are kept in variables so that neither step is skipped.
    const bool extended = appendDefaultExtension(adjusted);
    const bool cased = applyCharacterCase(adjusted);
    if (extended || cased)
        path->setPath(adjusted);
    // The path object is set as the default even if neither step changed it.
    Parameter::setDefaultValue(newPathValue(path), kvo::Iid::null());
    if (notify)
        sendParameterChange(std::wstring(), getIid());
}

SmartItem<Parameter> WindowsFileParameter::clone() const
{
    return SmartItem<Parameter>(new WindowsFileParameter(*this));
}

// Brings two things of the selected entry in line: the path itself, and the provider of its base
// folder, which has to be the one the default uses.
void WindowsFileParameter::checkValues(Array& values, const kvo::Iid& originator)
{
    Parameter::checkValues(values, originator);
    const unsigned index = static_cast<unsigned>(getValueIndex(values));
    StorableWindowsPath& stored = pathOf(values.getStorable(index));
    kvo::os::WindowsPath path(stored.getPath());
    bool changed = appendDefaultExtension(path);
    // applyCharacterCase stands left of || so that it runs even when an extension was added; the
    // other way round, a true changed would skip it.
    if (getCharacterCase() != None)
        changed = applyCharacterCase(path) || changed;
    if (changed)
        stored.setPath(path);
    // The comparison is by pointer. An entry that already has the default's provider is left
    // alone; otherwise it gets that provider, which may also be null.
    PathProvider* defaultProvider = getDefaultStorablePath().getPathProvider().first;
    if (stored.getPathProvider().first != defaultProvider)
        stored.setPathProvider(defaultProvider);
}

std::wstring WindowsFileParameter::editValueToWString(Array& values, unsigned index) const
{
    const StorableWindowsPath& stored = pathOf(values.getStorable(index));
    // Extension and case are applied to a copy, so showing the value does not alter the stored
    // path.
    kvo::os::WindowsPath path(stored.getPath());
    appendDefaultExtension(path);
    applyCharacterCase(path);
    // Read from the value and not from the default, since the entry may have a provider of its own
    // until checkValues has run.
    const StorableWindowsPath::ProviderPair provider = stored.getPathProvider();
    // Showing a value is what ties this parameter to the value's base folder.
    const_cast<WindowsFileParameter*>(this)->follow(provider);
    // The provider is passed on only if the second half of the pair is set as well, the same test
    // that follow makes; otherwise the path is formatted without one.
    return formatPathForDisplay(path, provider.second ? provider.first : nullptr);
}

int WindowsFileParameter::validateEditValue(const std::wstring& text) const
{
    StorableWindowsPath path{kvo::os::WindowsPath(text)};
    // A path made from plain text has no provider yet. It gets the default's, so that checkPath
    // judges a relative text against the same base folder.
    path.setPathProvider(getDefaultStorablePath().getPathProvider().first);
    return checkPath(path);
}

void WindowsFileParameter::getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const
{
    // Each code has its own text and kind. A code not listed here throws, and message and kind
    // keep what they held.
    switch (code) {
    case InvalidFileName:
        message = L"The specified filename is invalid. Do you want to correct it?";
        kind.set(4, 3, 0);
        return;
    case MustExist:
        message = L"The specified file does not exist. Please specify an existing filename";
        kind.set(2, 6, 0);
        return;
    case CreatePrompt:
        message = L"The specified file does not exist. Do you want to create it?";
        kind.set(2, 4, 3);
        return;
    case OverwritePrompt:
        message = L"The specified file already exists. Do you want to overwrite it?";
        kind.set(2, 4, 3);
        return;
    default:
        throw makeException(msg::InvalidArgument, {}, KVO_HERE(FNC_getValidationMessage, CLS_WindowsFileParameter));
    }
}

int WindowsFileParameter::wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                                             const kvo::Iid& originator) const
{
    // Starts from a copy of the entry's path object and replaces only the path, so the rest of it
    // carries over. As the entry itself is not touched, a failed check leaves the array as it was.
    SmartItem<StorableWindowsPath> path(new StorableWindowsPath(pathOf(values.getStorable(index))));
    path->setPath(kvo::os::WindowsPath(text));
    if (check) {
        const int code = checkPath(*path);
        if (code != Valid)
            return code;
    }
    // The path that was checked is the path that is stored, extension and case included.
    kvo::os::WindowsPath adjusted(path->getPath());
    // As in fromArray, the extension comes first so that it takes the forced case as well.
    const bool extended = appendDefaultExtension(adjusted);
    const bool cased = applyCharacterCase(adjusted);
    if (extended || cased)
        path->setPath(adjusted);
    // The copy replaces the entry as a whole, and the originator goes along with the change.
    values.setStorable(index, SmartItem<Storable>(path), originator);
    return Valid;
}

void WindowsFileParameter::onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator)
{
    kvo::os::WindowsPath path = getDefaultPath();
    // The extension is looked at here too, so a change of letter case can also complete a default
    // that had none.
    const bool extended = appendDefaultExtension(path);
    const bool cased = applyCharacterCase(path);
    if (extended || cased) {
        // A copy of the default's path object is altered and then set as the new default; the old
        // object stays as it was for anyone who holds it.
        SmartItem<StorableWindowsPath> value(new StorableWindowsPath(getDefaultStorablePath()));
        value->setPath(path);
        Parameter::setDefaultValue(newPathValue(value), kvo::Iid::null());
        // Sent only when the default was altered, and after it was set, so a listener finds the
        // new path.
        sendParameterChange(KeyDefault, originator);
    }
    // Outside the condition, because memberKey has to be handled even when the default already
    // fits.
    PathParameter::onCharacterCaseChanged(memberKey, originator);
}

// Keeps this object registered with at most one provider: it leaves the old one, remembers the new
// one and then joins it. An empty or half-set pair just ends the registration.
void WindowsFileParameter::follow(const StorableWindowsPath::ProviderPair& provider)
{
    // A pair counts as a provider only when both halves are set, so a half-set pair is treated
    // like none.
    PathProvider* target = provider.second ? provider.first : nullptr;
    // editValueToWString calls this each time a value is shown. Showing values of one provider ten
    // times therefore registers once, and a base folder change gives one report, not ten.
    if (target == m_followed.first)
        return;
    // The old provider is called only if both halves of the remembered pair are set.
    if (m_followed.first && m_followed.second)
        m_followed.first->getModificationEvents().removeListener(this, &WindowsFileParameter::onBaseFolderChanged);
    // The whole pair is kept, not just the pointer, because the test above needs its second half
    // at the next switch.
    m_followed = target ? provider : StorableWindowsPath::ProviderPair{nullptr, {}};
    // The listener is given by object and method, the same two that removeListener is called with,
    // so the two calls must be changed together.
    if (target)
        target->getModificationEvents().addListener(this, &WindowsFileParameter::onBaseFolderChanged);
}

void WindowsFileParameter::onBaseFolderChanged(ModificationEvent& event)
{
    // The path of the value is unchanged, but its display may be relative to the base folder, so
    // those who show it have to refresh. The originator of the provider's event is passed on so
    // that they can tell who caused it.
    sendParameterChange(KeyBaseFolderChanged, event.getOriginator());
}

} // namespace kvo::base
