// kvo/os/win32/com/sysinfo/monitorquery.cpp
#include "kvo/os/win32/com/sysinfo/monitorquery.h"

#include "kvo/os/win32/com/sysinfo/edid.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

namespace kvo::os::win32::com {

namespace {

// From ModelName on, the names are no properties of the WMI class: they read empty and are
// computed from the EDID block.
const PropertyEntry monitorProperties[] = {
    {L"Name", L"Name"},
    {L"Description", L"Description"},
    {L"Manufacturer", L"Manufacturer"},
    {L"PNPDeviceID", L"EDID"},
    {L"ModelName", L"Model Name"},
    {L"PixelCount", L"Native Pixel Count"},
    {L"Display Resolution", L"Display Resolution"},
    {L"Dimensions", L"Dimensions"},
    {L"Vertical Field Rate", L"Vertical Field Rate"},
    {L"Horizontal Field Rate", L"Horizontal Field Rate"},
    {L"Maximum Pixel Clock Rate", L"Maximum Pixel Clock Rate"},
    {L"Serial Number", L"Serial Number"},
    {L"Serial Number (numeric)", L"Serial Number (numeric)"},
    {L"Manufacture Week", L"Manufacture Week"},
    {L"Input", L"Input"},
    {L"Standby support", L"Standby support"},
    {L"Suspend support", L"Suspend support"},
    {L"Low-Power support", L"Low-Power support"},
    {L"Display Gamma", L"Display Gamma"},
    {L"Service", L"Service"},
    {L"Status", L"Status"},
};

// Positions of rows in monitorProperties, compared with what indexOf returns. The order must
// follow the table: PNPDeviceID is its fourth row, hence 3, and the names after it count on up to
// DisplayGamma at 18. A row inserted or moved there needs the same change here, or values appear
// under the wrong name. The rows without an enumerator keep the value the query delivered.
enum MonitorProperty {
    PnpDeviceId = 3,
    ModelName,
    PixelCount,
    DisplayResolution,
    Dimensions,
    VerticalFieldRate,
    HorizontalFieldRate,
    MaximumPixelClockRate,
    SerialNumber,
    SerialNumberNumeric,
    ManufactureWeek,
    Input,
    StandbySupport,
    SuspendSupport,
    LowPowerSupport,
    DisplayGamma,
};

// Fixed words and formats are never translated.
std::wstring fixed(const wchar_t* text)
{
    return translate(toNoTranslateText(text));
}

std::wstring yesNo(bool value)
{
    return fixed(value ? L"Yes" : L"No");
}

// The parameter widens the 8-bit and 16-bit EDID fields, so that 60 is written as the digits "60"
// and not taken for a character.
std::wstring number(unsigned value)
{
    return StringConverter::uintToWString(value);
}

// Builds the text of one computed row from the monitor's EDID block. The caller must pass a valid
// block; value is what the query delivered and comes back unchanged for rows that are not
// computed.
std::wstring computedValue(int index, const Edid& edid, const std::wstring& value)
{
    switch (index) {
    case ModelName:
        return edid.getModelName();
    // 1920 and 1080 give "1920x1080".
    case PixelCount: {
        uint16_t horizontal = 0, vertical = 0;
        edid.getPixelCount(horizontal, vertical);
        return StringConverter::format(fixed(L"%1x%2"), number(horizontal), number(vertical));
    }
    // The decimal point is passed explicitly, so the text does not follow the user's locale.
    case DisplayResolution:
        return StringConverter::format(fixed(L"%1 ppi"), StringConverter::doubleToFixedWString(edid.getPixelsPerInch(), 1, L'.'));
    case Dimensions: {
        uint32_t width = 0, height = 0;
        double diagonal = 0.0;
        edid.getDiagonal(width, height, diagonal);
        return StringConverter::format(fixed(L"%1x%2 mm (%3 inch)"), number(width), number(height),
                                       StringConverter::doubleToFixedWString(diagonal, 1, L'.'));
    }
    // Limits of 56 and 76 give "56 - 76 Hz".
    case VerticalFieldRate: {
        uint8_t minimum = 0, maximum = 0;
        edid.getVerticalRange(minimum, maximum);
        return StringConverter::format(fixed(L"%1 - %2 Hz"), number(minimum), number(maximum));
    }
    case HorizontalFieldRate: {
        uint8_t minimum = 0, maximum = 0;
        edid.getHorizontalRange(minimum, maximum);
        return StringConverter::format(fixed(L"%1 - %2 kHz"), number(minimum), number(maximum));
    }
    case MaximumPixelClockRate:
        return StringConverter::format(fixed(L"%1 MHz"), number(edid.getMaximumPixelClock()));
    case SerialNumber:
        return edid.getSerialText();
    // The same number twice, in decimal and in hexadecimal.
    case SerialNumberNumeric:
        return StringConverter::format(fixed(L"%1 (0x%2)"), number(edid.getSerialNumber()),
                                       StringConverter::uintToHexWString(edid.getSerialNumber(), true, 8));
    case ManufactureWeek: {
        // Weeks from 54 on mark a model year without week.
        const std::wstring year = StringConverter::intToWString(edid.getManufactureYear());
        // Week 53 of 2020 gives "53/2020"; a week value of 54 or more gives just "2020".
        if (edid.getManufactureWeek() < 54)
            return StringConverter::format(fixed(L"%1/%2"), number(edid.getManufactureWeek()), year);
        return year;
    }
    case Input:
        return fixed(edid.isDigital() ? L"Digital" : L"Analog");
    // The three rows share one read of the power flags, and the index picks the flag to show.
    case StandbySupport:
    case SuspendSupport:
    case LowPowerSupport: {
        bool standby = false, suspend = false, activeOff = false;
        edid.getPowerManagement(standby, suspend, activeOff);
        return yesNo(index == StandbySupport ? standby : index == SuspendSupport ? suspend : activeOff);
    }
    case DisplayGamma:
        return StringConverter::doubleToFixedWString(edid.getGamma(), 2, L'.');
    // Reached for rows such as Name, Service and Status.
    default:
        return value;
    }
}

} // namespace

// The LIKE pattern keeps only the devices whose id begins with DISPLAY.
MonitorQuery::MonitorQuery()
    : TableQuery(monitorProperties, L"SELECT * FROM Win32_PnPEntity WHERE PNPDeviceID LIKE 'DISPLAY%'", true)
{
}

// Defined here, where edid.h is included and Edid is a complete type for the destruction of
// m_edids.
MonitorQuery::~MonitorQuery() = default;

// Replaces value in place and returns true on every path. The PNPDeviceID of a monitor must arrive
// before its computed rows, because these read the last entry of m_edids.
bool MonitorQuery::checkValue(const std::wstring& name, std::wstring& value)
{
    const int index = indexOf(name);
    if (index == PnpDeviceId) {
        // Must run before value is overwritten, as it still holds the device id. The result is
        // stored even when it is null, so that a monitor without a block does not show the data of
        // the one before it.
        m_edids.push_back(Edid::create(value));
        const Edid* edid = m_edids.back().get();
        if (!edid || !edid->isValid()) {
            value = fixed(L"No valid EDID-data");
            return true;
        }
        uint8_t version = 0, revision = 0;
        const bool current = edid->getVersion(version, revision);
        // Version 1 and revision 2 give "1.2", followed by the legacy note when getVersion returns
        // false.
        value = StringConverter::format(fixed(L"%1.%2%3"), number(version), number(revision),
                                        current ? std::wstring() : fixed(L" (Legacy EDID version)"));
        return true;
    }
    // The empty check has to come first, since back() on an empty vector is undefined. Without a
    // valid block the value stays as delivered.
    if (m_edids.empty() || !m_edids.back() || !m_edids.back()->isValid())
        return true;
    value = computedValue(index, *m_edids.back(), value);
    return true;
}

} // namespace kvo::os::win32::com
