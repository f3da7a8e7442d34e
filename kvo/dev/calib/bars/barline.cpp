// kvo/dev/calib/bars/barline.cpp
#include "kvo/dev/calib/bars/barline.h"

#include "kvo/base/storage/writer.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/storedrecord.h"
#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

// Identifies a line of deviations, sets up its elements and writes it as text. Positions aren't
// stored: they follow from the start, the increment and the index, so the number of deviations
// alone decides how many positions the line has.
uint32_t BarLine::getUid() const
{
    return Uid::BarLine;
}

bool BarLine::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::BarLine || Customizable::isSubclassOf(uid);
}

std::wstring BarLine::getClassName() const
{
    return L"BarLine";
}

// The key is a function-local static, so it is built on first use and the returned reference stays
// valid after the call.
const std::wstring& BarLine::keyStartPosition()
{
    static const std::wstring key = L"StartPosition";
    return key;
}

const std::wstring& BarLine::keyPositionIncrement()
{
    static const std::wstring key = L"PositionIncrement";
    return key;
}

const std::wstring& BarLine::keyDeviations()
{
    static const std::wstring key = L"Deviations";
    return key;
}

base::SmartItem<base::Customizable> BarLine::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new BarLine(*this, info));
}

void BarLine::setDefaults()
{
    const kvo::Iid none = kvo::Iid::none();
    addPositiveLength(keyStartPosition(), 0.0, none);
    addPositiveLength(keyPositionIncrement(), 1.0, none);
    base::SmartItem<base::Array> deviations(new base::Array);
    // Has to come before deviations are added, since they carry no identifier.
    deviations->disableIdentifierCheck();   // its entries are anonymous
    addArray(keyDeviations(), deviations, none);
    setActive(true);
}

void BarLine::fill_L(base::Writer& writer)
{
    const double start = getDouble(keyStartPosition());
    const double increment = getDouble(keyPositionIncrement());
    // The array is fetched before the first write, so a missing or wrong record fails with nothing
    // written by this method.
    const base::SmartItem<base::Array> deviations =
        getStoredRecord<base::Array>(*this, keyDeviations(), KVO_HERE(FNC_dump, CLS_BarLine));
    const unsigned int count = deviations->getSize();
    writer << L"StartPosition\t" << start << L"\r\n";
    writer << L"PositionIncrement\t" << increment << L"\r\n";
    writer << L"NrOfPositions\t" << count << L"\r\n";
    writer << L"Positions\tDeviations\r\n";
    // Each position is computed from the index, so rounding errors don't add up from line to line.
    // With start 10 and increment 2.5, i = 3 gives 17.5. An empty array leaves just the headings.
    for (unsigned int i = 0; i < count; ++i)
        writer << start + i * increment << L"\t" << deviations->getDouble(i) << L"\r\n";
}

} // namespace kvo::dev::calib
