// kvo/os/win32/com/sysinfo/systemdatasource.cpp
#include "kvo/os/win32/com/sysinfo/systemdatasource.h"

#include "kvo/os/platform/nativetext.h"
#include "kvo/os/win32/com/sysinfo/linuxdatasource.h"

#include <mutex>

namespace kvo::os::win32::com {

// Builds typed property values, looks them up in system objects, takes WQL texts apart and hands
// out the process-wide data source. Each value factory sets a kind together with the one member
// that holds the data, so readers must go by the kind. The source sits behind a mutex and is
// created on first request unless one was set before.
PropertyValue PropertyValue::int32(int32_t value)
{
    PropertyValue result;
    result.m_kind = Kind::Int32;
    result.m_integer = value;
    return result;
}

PropertyValue PropertyValue::uint32(uint32_t value)
{
    PropertyValue result;
    result.m_kind = Kind::UInt32;
    result.m_integer = value;
    return result;
}

PropertyValue PropertyValue::uint64(uint64_t value)
{
    PropertyValue result;
    result.m_kind = Kind::UInt64;
    // The bits are kept in a signed number, so a value from 2^63 upwards is held as negative until
    // it is cast back.
    result.m_integer = static_cast<int64_t>(value);
    return result;
}

PropertyValue PropertyValue::boolean(bool value)
{
    PropertyValue result;
    result.m_kind = Kind::Bool;
    result.m_integer = value ? 1 : 0;
    return result;
}

PropertyValue PropertyValue::text(const std::wstring& value)
{
    PropertyValue result;
    result.m_kind = Kind::Text;
    result.m_text = value;
    return result;
}

PropertyValue PropertyValue::date(int64_t seconds)
{
    PropertyValue result;
    result.m_kind = Kind::Date;
    result.m_integer = seconds;
    return result;
}

PropertyValue PropertyValue::int32Array(const std::vector<int32_t>& values)
{
    PropertyValue result;
    result.m_kind = Kind::Int32Array;
    result.m_integers = values;
    return result;
}

PropertyValue PropertyValue::textArray(const std::vector<std::wstring>& values)
{
    PropertyValue result;
    result.m_kind = Kind::TextArray;
    result.m_texts = values;
    return result;
}

// The pointer refers to the value inside this object, so it must not outlive the object; null
// means there is no such property.
const PropertyValue* SystemObject::find(const std::wstring& name) const
{
    const auto found = m_properties.find(name);
    return found == m_properties.end() ? nullptr : &found->second;
}

SystemDataSource::~SystemDataSource() = default;

namespace {

// The position of a keyword standing as a word of its own, npos when there is none.
size_t findKeyword(const std::wstring& wql, const std::wstring& keyword)
{
    // Adding on the left avoids a subtraction that would wrap around when the text is shorter than
    // the keyword.
    for (size_t at = 0; at + keyword.size() <= wql.size(); ++at) {
        const bool startsWord = at == 0 || wql[at - 1] == L' ';
        const bool endsWord = at + keyword.size() == wql.size() || wql[at + keyword.size()] == L' ';
        if (startsWord && endsWord && platform::equalNoCase(wql.substr(at, keyword.size()), keyword))
            return at;
    }
    return std::wstring::npos;
}

struct SourceSlot
{
    std::mutex lock;
    std::shared_ptr<SystemDataSource> source;
};

SourceSlot& sourceSlot()
{
    // Built on the first call, so it is ready even for callers that run during static
    // initialisation.
    static SourceSlot s_slot;
    return s_slot;
}

} // namespace

std::wstring getWqlClassName(const std::wstring& wql)
{
    const size_t from = findKeyword(wql, L"FROM");
    if (from == std::wstring::npos)
        return std::wstring();
    // Skips the four letters of FROM and any number of blanks after it.
    size_t start = from + 4;
    while (start < wql.size() && wql[start] == L' ')
        ++start;
    const size_t end = wql.find(L' ', start);
    // Without a further blank the name runs to the end: "SELECT * FROM Win32_BIOS" gives
    // "Win32_BIOS".
    return wql.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

std::wstring getWqlCondition(const std::wstring& wql)
{
    const size_t where = findKeyword(wql, L"WHERE");
    if (where == std::wstring::npos)
        return std::wstring();
    const size_t start = wql.find_first_not_of(L' ', where + 5);
    return start == std::wstring::npos ? std::wstring() : wql.substr(start);
}

std::shared_ptr<SystemDataSource> getSystemDataSource()
{
    SourceSlot& slot = sourceSlot();
    std::lock_guard<std::mutex> guard(slot.lock);
    if (!slot.source)
        slot.source = std::make_shared<LinuxDataSource>();
    // Returns a shared copy, so a caller's source stays alive when another one is set meanwhile.
    return slot.source;
}

void setSystemDataSource(std::shared_ptr<SystemDataSource> source)
{
    SourceSlot& slot = sourceSlot();
    std::lock_guard<std::mutex> guard(slot.lock);
    // Setting null makes the next request create the default source again. A replaced source may
    // be destroyed here with the lock held, so its destructor must not ask for the data source.
    slot.source = std::move(source);
}

} // namespace kvo::os::win32::com
