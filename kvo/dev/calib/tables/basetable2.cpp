// kvo/dev/calib/tables/basetable2.cpp
#include "kvo/dev/calib/tables/basetable2.h"

#include "kvo/base/storage/textreader.h"
#include "kvo/base/storage/writer.h"
#include "kvo/dev/calib/tables/tablesupport.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/dev/devicetype.h"

#include <algorithm>
#include <utility>

namespace kvo::dev::calib {

namespace {

// Combines two line tables over position into one error component and moves both through array,
// binary and text form, static part first. The two names serve as array keys, as section lines in
// the text file and as column titles, so changing one alters stored formats as well as printed
// headings. Evaluation adds the direction-weighted hysteresis to the static value, and the range
// queries merge the answers of both parts.
const wchar_t* const KeyStatic = L"Static";
const wchar_t* const KeyHysteresis = L"Hysteresis";

} // namespace

uint32_t BaseTable2::getUid() const
{
    return Uid::BaseTable2;
}

bool BaseTable2::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::BaseTable2 || Storable::isSubclassOf(uid);
}

std::wstring BaseTable2::getClassName() const
{
    return L"BaseTable2";
}

void BaseTable2::fillArray(base::Array& array)
{
    array.addArray(KeyStatic, m_static.toArray(), Iid::none());
    array.addArray(KeyHysteresis, m_hysteresis.toArray(), Iid::none());
}

void BaseTable2::fromArray(const base::Array& constArray, bool)
{
    auto& array = const_cast<base::Array&>(constArray);   // the getters take the Array's lock
    m_static.fromArray(*detail::getSubArray(array, KeyStatic, KVO_HERE(FNC_fromArray, CLS_BaseTable2)), false);
    m_hysteresis.fromArray(*detail::getSubArray(array, KeyHysteresis, KVO_HERE(FNC_fromArray, CLS_BaseTable2)),
                           false);
}

double BaseTable2::getValue(double position, double direction) const
{
    // With a static value of 0.5 and a hysteresis value of 0.1, direction +1 gives 0.6, -1 gives
    // 0.4 and 0 gives 0.5.
    return m_static.getValue(position) + m_hysteresis.getValue(position) * direction;
}

void BaseTable2::restore(base::BinaryReader& reader)
{
    // This level stores no section names in binary form, so the order must match store; swapped
    // calls would load one part's data into the other.
    m_static.restore(reader);
    m_hysteresis.restore(reader);
}

void BaseTable2::read(base::TextReader& reader)
{
    if (reader.readLine() != KeyStatic)
        detail::throwCorrupt(KVO_HERE(FNC_read, CLS_BaseTable2));
    m_static.read(reader);
    // The call must stay although its result is dropped: otherwise this line would be compared
    // with the section name below.
    reader.readLine();   // the line between the parts, whatever it holds
    if (reader.readLine() != KeyHysteresis)
        detail::throwCorrupt(KVO_HERE(FNC_read, CLS_BaseTable2));
    m_hysteresis.read(reader);
}

void BaseTable2::store(base::BinaryWriter& writer) const
{
    m_static.store(writer);
    m_hysteresis.store(writer);
}

void BaseTable2::write(base::TextWriter& writer) const
{
    writer << KeyStatic << detail::LineEnd;
    m_static.write(writer);
    writer << detail::LineEnd << KeyHysteresis << detail::LineEnd;
    m_hysteresis.write(writer);
}

void BaseTable2::writeBaseLines(base::TextWriter& writer, const std::wstring& prefix) const
{
    // Pointers avoid copying the line tables, and the order here fixes the order of the lines.
    const std::pair<const wchar_t*, const LineTable2*> parts[] = {{KeyStatic, &m_static},
                                                                  {KeyHysteresis, &m_hysteresis}};
    for (const auto& [name, table] : parts) {
        if (!prefix.empty())
            writer << prefix << detail::Separator;
        writer << name << detail::Separator;
        table->getBaseLine().write(writer);
    }
}

// The conditions and their order must stay in step with writeColumns, or values end up under the
// wrong titles. With both options on there are five columns, with both off only the two part
// values.
void BaseTable2::writeColumnHeaders(base::TextWriter& writer, bool withPosition, bool withBaseLines,
                                    const std::wstring& prefix, bool endOfRow) const
{
    if (withPosition)
        writer << L"Position" << detail::Separator;
    if (withBaseLines)
        writer << detail::columnTitle(prefix, true, KeyStatic) << detail::Separator;
    writer << detail::columnTitle(prefix, false, KeyStatic) << detail::Separator;
    if (withBaseLines)
        writer << detail::columnTitle(prefix, true, KeyHysteresis) << detail::Separator;
    writer << detail::columnTitle(prefix, false, KeyHysteresis) << detail::rowEnd(endOfRow);
}

void BaseTable2::writeColumns(base::TextWriter& writer, double position, bool withPosition, bool withBaseLines,
                              bool endOfRow) const
{
    if (withPosition)
        writer << position << detail::Separator;
    if (withBaseLines)
        writer << m_static.getBaseLine().getValue(position) << detail::Separator;
    writer << m_static.getValue(position) << detail::Separator;
    if (withBaseLines)
        writer << m_hysteresis.getBaseLine().getValue(position) << detail::Separator;
    writer << m_hysteresis.getValue(position) << detail::rowEnd(endOfRow);
}

void BaseTable2::getTables(int deviceType, LineTable2& staticTable, LineTable2& hysteresisTable) const
{
    staticTable = m_static;
    // Clearing removes whatever a reused output table held from an earlier call.
    if (deviceType == DeviceType::Static)
        hysteresisTable.clear();
    else if (deviceType == DeviceType::Dynamic)
        hysteresisTable = m_hysteresis;
}

// The device type is ignored. Samples outrank the base line, so a static part with samples reports
// 2 even if its base line is zero, while a table with hysteresis samples only and a zero static
// base line reports 0.
int BaseTable2::getDefinitionState(int) const
{
    if (m_static.hasSamples())
        return 2;
    return m_static.getBaseLine().isZero() ? 0 : 1;
}

// The +infinity of a part without samples loses the minimum, so the other part decides alone:
// starts at 10 and 25 give 10, an empty part and 25 give 25.
double BaseTable2::getFirstPosition() const
{
    return std::min(detail::firstPositionOf(m_static), detail::firstPositionOf(m_hysteresis));
}

double BaseTable2::getLastPosition() const
{
    return std::max(detail::lastPositionOf(m_static), detail::lastPositionOf(m_hysteresis));
}

// The finer spacing wins: increments of 20 and 50 give 20. Without samples in either part the
// result is +infinity, which a loop over positions has to rule out before stepping.
double BaseTable2::getPositionIncrement() const
{
    return std::min(detail::positionIncrementOf(m_static), detail::positionIncrementOf(m_hysteresis));
}

} // namespace kvo::dev::calib
