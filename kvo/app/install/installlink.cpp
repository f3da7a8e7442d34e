// kvo/app/install/installlink.cpp
#include "kvo/app/install/installlink.h"

#include "kvo/app/install/uid.h"
#include "kvo/base/array/array.h"
#include "kvo/iid.h"
#include "kvo/stringconverter.h"

#include <cwchar>

namespace kvo::app::install {

namespace {

// Holds one shortcut record, moves it to and from an Array and sorts its destinations by their
// leading placeholder. fillArray and fromArray share one stored form, with the lists as nested
// Arrays, while fromTextArray reads a form whose lists are comma-separated texts. The destination
// queries first let getDestinations choose the normal or the alternative list and then let
// categoryOf judge each entry. The text in m_alternativePresent therefore decides whether the
// alternative queries see anything.
enum class Category { ProgramGroup, Desktop, StartMenu, Other };

bool beginsWith(const std::wstring& text, const wchar_t* placeholder)
{
    // A text shorter than the placeholder compares as unequal, and position 0 is valid even in an
    // empty text, so no length check is needed.
    return text.compare(0, std::wcslen(placeholder), placeholder) == 0;
}

// By the placeholder the destination begins with, exactly and in this order.
Category categoryOf(const std::wstring& destination)
{
    // The closing brace is part of the match: "$${DESKTOP}\Tools" is Desktop, but "$${DESKTOPS}"
    // and "$${desktop}" fall through to Other.
    if (beginsWith(destination, L"$${DESKTOP}") || beginsWith(destination, L"$${COMMON_DESKTOP}"))
        return Category::Desktop;
    if (beginsWith(destination, L"$${PROGRAMS}") || beginsWith(destination, L"$${COMMON_PROGRAMS}"))
        return Category::ProgramGroup;
    if (beginsWith(destination, L"$${STARTMENU}") || beginsWith(destination, L"$${COMMON_STARTMENU}"))
        return Category::StartMenu;
    return Category::Other;
}

// Each element read as a text by index, in order.
void readList(kvo::base::Array& list, InstallLink::DestinationList& destinations)
{
    destinations.clear();
    const unsigned count = list.getSize();
    for (unsigned i = 0; i < count; ++i)
        destinations.push_back(list.getWString(i));
}

// The elements get no names, because readList fetches them by position; the order of the
// destinations thus survives storing and reading.
kvo::base::SmartItem<kvo::base::Array> writeList(const InstallLink::DestinationList& destinations)
{
    kvo::base::SmartItem<kvo::base::Array> list(new kvo::base::Array);
    for (const std::wstring& destination : destinations)
        list->addWString(destination, kvo::Iid::none());
    return list;
}

// An empty text is no destination at all, not one empty destination.
void splitList(const std::wstring& text, InstallLink::DestinationList& destinations)
{
    destinations.clear();
    if (!text.empty())
        StringConverter::split(text, L",", destinations);
}

} // namespace

uint32_t InstallLink::getUid() const
{
    return Uid::InstallLink;
}

bool InstallLink::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::InstallLink || InstallTargets::isSubclassOf(uid);
}

std::wstring InstallLink::getClassName() const
{
    return L"InstallLink";
}

kvo::base::SmartItem<kvo::base::Storable> InstallLink::createClone() const
{
    // The result is an empty SmartItem, so a caller must test it before use.
    return {};
}

void InstallLink::fillArray(kvo::base::Array& array)
{
    const kvo::Iid none = kvo::Iid::none();
    array.addWString(L"arguments", m_arguments, none);
    array.addWString(L"description", m_description, none);
    array.addArray(L"destinations", writeList(m_destinations), none);
    array.addArray(L"destinationsAlternative", writeList(m_destinationsAlternative), none);
    array.addWString(L"file", m_file.toWString(), none);
    array.addWString(L"iconFile", m_iconFile.toWString(), none);
    // The Array takes the index as unsigned and fromArray casts it back, so a negative index
    // survives: -5 is stored as 4294967291 and read as -5 again.
    array.addUInt(L"iconIndex", static_cast<uint32_t>(m_iconIndex), none);
    array.addWString(L"name", m_name, none);
    array.addWString(L"nameAlternative", m_nameAlternative, none);
    array.addWString(L"workingDirectory", m_workingDirectory.toWString(), none);
    // Stored as the original text and not as a bool, so a value such as "yes" comes back
    // unchanged.
    array.addWString(L"alternativePresent", m_alternativePresent, none);
}

// The keys must match those of fillArray. The three alternative entries may be absent, the others
// are read unconditionally. The base's fromArray is not called, as it does nothing, and the notify
// flag is ignored.
void InstallLink::fromArray(const kvo::base::Array& array, bool)
{
    auto& source = const_cast<kvo::base::Array&>(array);   // the Array's readers are not const
    m_arguments = source.getWString(L"arguments");
    m_description = source.getWString(L"description");
    // Emptied first, so that a second read does not add to the first.
    readList(*source.getArray(L"destinations"), m_destinations);
    if (source.contains(L"destinationsAlternative"))
        readList(*source.getArray(L"destinationsAlternative"), m_destinationsAlternative);
    m_file = kvo::os::WindowsPath(source.getWString(L"file"));
    m_iconFile = kvo::os::WindowsPath(source.getWString(L"iconFile"));
    m_iconIndex = static_cast<int>(source.getUInt(L"iconIndex"));
    m_name = source.getWString(L"name");
    m_nameAlternative = source.getWString(L"nameAlternative", std::wstring());
    m_workingDirectory = kvo::os::WindowsPath(source.getWString(L"workingDirectory"));
    m_alternativePresent = source.getWString(L"alternativePresent", L"false");
}

void InstallLink::fromTextArray(const kvo::base::Array& array)
{
    // The base fills the target set, which exists only in the text form. After it, only "name" and
    // "file" are read without a default or a test for presence.
    InstallTargets::fromTextArray(array);
    auto& source = const_cast<kvo::base::Array&>(array);
    m_name = source.getWString(L"name");
    m_nameAlternative = source.getWString(L"nameAlternative", std::wstring());
    m_description = source.getWString(L"description", std::wstring());
    m_file = kvo::os::WindowsPath(source.getWString(L"file"));
    m_arguments = source.getWString(L"arguments", std::wstring());
    m_workingDirectory = kvo::os::WindowsPath(source.getWString(L"workingDirectory", std::wstring()));
    m_iconFile = kvo::os::WindowsPath(source.getWString(L"iconFile", std::wstring()));
    // Set first, because the value is read only under a condition: a missing or empty "iconIndex"
    // means icon 0. The test for empty text keeps getUInt from having to convert a text without
    // digits.
    m_iconIndex = 0;
    if (source.contains(L"iconIndex") && !source.getWString(L"iconIndex").empty())
        m_iconIndex = static_cast<int>(source.getUInt(L"iconIndex"));
    // Cleared here as well as in splitList, which does not run when the key is absent; otherwise a
    // second read would keep the destinations of the first.
    m_destinations.clear();
    if (source.contains(L"destinations"))
        splitList(source.getWString(L"destinations"), m_destinations);
    m_destinationsAlternative.clear();
    if (source.contains(L"destinationsAlternative"))
        splitList(source.getWString(L"destinationsAlternative"), m_destinationsAlternative);
    m_alternativePresent = source.getWString(L"alternativePresent", L"false");
}

// Falls back to the normal name when the alternative one is empty. getDestinations has no such
// fallback: an empty alternative list stays empty. The reference points into this object and must
// not outlive it.
const std::wstring& InstallLink::getName(bool useAlternative) const
{
    if (useAlternative && isAlternativePresent() && !m_nameAlternative.empty())
        return m_nameAlternative;
    return m_name;
}

bool InstallLink::isAlternativePresent() const
{
    return StringConverter::wstringToBool(m_alternativePresent, true);
}

const InstallLink::DestinationList& InstallLink::getDestinations(bool useAlternative) const
{
    // Static because the function returns a reference, which has to stay valid after the call.
    static const DestinationList none;
    if (!useAlternative)
        return m_destinations;
    return isAlternativePresent() ? m_destinationsAlternative : none;
}

void InstallLink::countCategories(bool useAlternative, int& programGroup, int& desktop, int& startMenu,
                                  int& other) const
{
    // The counters are never reset here, so the caller sets them to 0 and can add up several
    // links. From zeros, the destinations "$${DESKTOP}", "$${PROGRAMS}\Tools" and "C:\Tools" give
    // desktop 1, programGroup 1, startMenu 0 and other 1.
    for (const std::wstring& destination : getDestinations(useAlternative)) {
        switch (categoryOf(destination)) {
        case Category::ProgramGroup: ++programGroup; break;
        case Category::Desktop: ++desktop; break;
        case Category::StartMenu: ++startMenu; break;
        case Category::Other: ++other; break;
        }
    }
}

namespace {

// Callers ask only for the three placeholder categories. A match then begins with a placeholder
// and cannot be empty, so an empty result means that none was found.
std::wstring firstOf(const InstallLink::DestinationList& destinations, Category category)
{
    for (const std::wstring& destination : destinations) {
        if (categoryOf(destination) == category)
            return destination;
    }
    return {};
}

} // namespace

std::wstring InstallLink::getProgramGroupDestination(bool useAlternative) const
{
    return firstOf(getDestinations(useAlternative), Category::ProgramGroup);
}

std::wstring InstallLink::getDesktopDestination(bool useAlternative) const
{
    return firstOf(getDestinations(useAlternative), Category::Desktop);
}

std::wstring InstallLink::getStartMenuDestination(bool useAlternative) const
{
    return firstOf(getDestinations(useAlternative), Category::StartMenu);
}

bool InstallLink::containsProgramGroupDestination(bool useAlternative) const
{
    // Relies on firstOf giving the empty text only when nothing matched; a search for
    // Category::Other could not be tested this way.
    return !getProgramGroupDestination(useAlternative).empty();
}

bool InstallLink::containsDesktopDestination(bool useAlternative) const
{
    return !getDesktopDestination(useAlternative).empty();
}

} // namespace kvo::app::install
