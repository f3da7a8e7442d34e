// kvo/os/win32/com/sysinfo/systemdatasource.h
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvo::os::win32::com {

// One property value of a system object as the system reports it, before it becomes text.
class PropertyValue
{
public:
    enum class Kind { Empty, Int32, UInt32, UInt64, Bool, Text, Date, Int32Array, TextArray };

    PropertyValue() = default;
    static PropertyValue int32(int32_t value);
    static PropertyValue uint32(uint32_t value);
    static PropertyValue uint64(uint64_t value);
    static PropertyValue boolean(bool value);
    static PropertyValue text(const std::wstring& value);
    // Seconds since 1970-01-01 00:00:00 UTC.
    static PropertyValue date(int64_t seconds);
    static PropertyValue int32Array(const std::vector<int32_t>& values);
    static PropertyValue textArray(const std::vector<std::wstring>& values);

    Kind getKind() const { return m_kind; }
    int64_t getInteger() const { return m_integer; }   // Int32, UInt32, Bool (0 or 1), Date
    uint64_t getUInt64() const { return static_cast<uint64_t>(m_integer); }
    const std::wstring& getText() const { return m_text; }
    const std::vector<int32_t>& getIntegers() const { return m_integers; }
    const std::vector<std::wstring>& getTexts() const { return m_texts; }

private:
    Kind m_kind = Kind::Empty;
    int64_t m_integer = 0;
    std::wstring m_text;
    std::vector<int32_t> m_integers;
    std::vector<std::wstring> m_texts;
};

// One object of a system class (one processor, one network adapter ...): its property values
// by property name. A property it does not have reads as a failed call would: empty.
class SystemObject
{
public:
    void set(const std::wstring& name, const PropertyValue& value) { m_properties[name] = value; }
    // Null when the object has no such property.
    const PropertyValue* find(const std::wstring& name) const;
    bool isEmpty() const { return m_properties.empty(); }

private:
    std::map<std::wstring, PropertyValue> m_properties;
};

// Where the system-information queries get their objects: the stand-in of the WMI service and
// the monitors' stored EDID blocks.
class SystemDataSource
{
public:
    virtual ~SystemDataSource();

    // The objects that a WQL query ("SELECT * FROM <class> [WHERE <condition>]") selects in the
    // namespace. Throws kvo::Exception when the source fails.
    virtual std::vector<SystemObject> query(const std::wstring& nameSpace, const std::wstring& wql) = 0;
    // The EDID block of a monitor by its PNP device id; empty when there is none.
    virtual std::vector<uint8_t> readMonitorEdid(const std::wstring& pnpDeviceId) = 0;
};

// The class a WQL query selects from and its condition (empty without WHERE).
std::wstring getWqlClassName(const std::wstring& wql);
std::wstring getWqlCondition(const std::wstring& wql);

// The process-wide source of the queries: the Linux provider unless another one is set. Setting
// null puts the Linux provider back.
std::shared_ptr<SystemDataSource> getSystemDataSource();
void setSystemDataSource(std::shared_ptr<SystemDataSource> source);

} // namespace kvo::os::win32::com
