// kvo/os/win32/com/sysinfo/queries.h
//
// The WMI query catalogue: one query per hardware or software category (the monitors have
// theirs in monitorquery.h).
#pragma once

#include "kvo/os/win32/com/sysinfo/query.h"

#include <cstdint>

namespace kvo::os::win32::com {

// Category 5. DTR/DSR and RTS/CTS support must read "true".
class SerialPortQuery final : public TableQuery
{
public:
    SerialPortQuery();
    bool checkValue(const std::wstring& name, std::wstring& value) override;
};

// Category 6. The adapter needs 256 MiB of memory.
class VideoQuery final : public TableQuery
{
public:
    VideoQuery();
    bool checkValue(const std::wstring& name, std::wstring& value) override;
};

// Category 7. The processor needs 2000 MHz.
class ProcessorQuery final : public TableQuery
{
public:
    ProcessorQuery();
    bool checkValue(const std::wstring& name, std::wstring& value) override;
};

// Category 8.
class MainboardQuery final : public TableQuery
{
public:
    MainboardQuery();
};

// Category 9.
class BiosQuery final : public TableQuery
{
public:
    BiosQuery();
};

// Category 10. Adds up the modules' capacities into the summary row "Total Memory Size".
class MemoryQuery final : public TableQuery
{
public:
    MemoryQuery();
    bool checkValue(const std::wstring& name, std::wstring& value) override;
    void finish(SystemInformation& information) override;

private:
    uint64_t m_total = 0;
};

// Category 11. Names the locale and the language, checks the memory and adds the frequency of
// the performance counter.
class OsQuery final : public TableQuery
{
public:
    OsQuery();
    bool checkValue(const std::wstring& name, std::wstring& value) override;
    void finish(SystemInformation& information) override;
};

// Category 14.
class UsbDeviceQuery final : public TableQuery
{
public:
    UsbDeviceQuery();
};

// Category 15.
class NetworkQuery final : public TableQuery
{
public:
    NetworkQuery();
};

// Category 16.
class PrinterQuery final : public TableQuery
{
public:
    PrinterQuery();
};

// The name of a Windows language code (LCID), null for a code without one.
const wchar_t* findLanguageName(uint32_t code);
// The code of a language name ("German - Germany"), 0 for a name without one.
uint32_t findLanguageCode(const std::wstring& name);

} // namespace kvo::os::win32::com
