/*
 * Supplies helpers for array tests: one turns an expected exception into a value to inspect, one
 * reads a log argument without its marker, one collects the changes an array delivers, and a probe
 * value reports its own destruction through a flag. The recorder and the probe leave their results
 * in plain state that the test reads after the operation under test.
 */
#pragma once

#include "kvo/base/array/array.h"
#include "kvo/base/array/arraychange.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvo::test {

// Returns a copy, so only the kvo::Exception part of a derived exception survives. Exceptions of
// other types pass through, and a normal return ends in std::logic_error.
inline kvo::Exception thrownBy(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const kvo::Exception& error) {
        return error;
    }
    throw std::logic_error("no kvo::Exception was thrown");
}

// The text of an argument without its never-translate marker.
inline std::wstring argumentOf(const kvo::LogItemBase& item, int index)
{
    std::wstring text = item.getArguments()->getArgument(index);
    // The emptiness test comes first because it guards the access to the first character.
    if (!text.empty() && text[0] == L'\xE000')
        text.erase(0, 1);
    return text;
}

// Records every change an Array delivers to it.
class ChangeRecorder
{
public:
    struct Entry
    {
        int kind;
        int index1;
        int index2;
        std::wstring path;
        kvo::Iid originator;
    };

    void onChange(kvo::base::ArrayChange& change)
    {
        // A null path is recorded as an empty string, so an entry cannot tell the two apart.
        m_entries.push_back({change.getKind(), change.getIndex1(), change.getIndex2(),
                             change.getPath() ? change.getPath()->toWString() : std::wstring(),
                             change.getOriginator()});
    }

    void listenTo(kvo::base::Array& array) { array.addListener(this, &ChangeRecorder::onChange); }

    const std::vector<Entry>& entries() const { return m_entries; }
    std::vector<int> kinds() const
    {
        std::vector<int> result;
        for (const Entry& entry : m_entries)
            result.push_back(entry.kind);
        return result;
    }
    void reset() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
};

// A value that tells when it is deleted.
class ProbeValue : public kvo::base::ValueType
{
public:
    // The flag is cleared here and written again by the destructor, so it must outlive the value.
    explicit ProbeValue(bool* deleted) : m_deleted(deleted) { *m_deleted = false; }
    ~ProbeValue() override { *m_deleted = true; }

    void fromString(const char*, bool) override {}
    void fromWString(const wchar_t*, bool) override {}
    int getType() const override { return kvo::base::ValueTypeCode::Int; }
    std::string toString() const override { return "probe"; }
    std::wstring toWString() const override { return L"probe"; }
    kvo::base::ValueType* newValueType() const override { return nullptr; }
    kvo::base::ValueType* newDerivedValueType() const override { return nullptr; }
    int compare(const kvo::base::ValueType&) const override { return 0; }

private:
    bool* m_deleted;
};

} // namespace kvo::test
