// kvo/dev/calib/tables/mixedtranslationtable2.cpp
#include "kvo/dev/calib/tables/mixedtranslationtable2.h"

#include "kvo/base/storage/textreader.h"
#include "kvo/base/storage/writer.h"
#include "kvo/dev/calib/tables/definitionstatecounter.h"
#include "kvo/dev/calib/tables/tablesupport.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/dev/devicetype.h"
#include "kvo/log.h"
#include "kvo/logitem.h"

#include <algorithm>

namespace kvo::dev::calib {

namespace {

// Extends the inherited static and hysteresis parts by a third line table, the difference between
// video and touch calibration. The import from two sources creates that difference, and getValue
// adds it to every result, whereas getTables and getDefinitionState add it to the static part for
// the dynamic device only. In the stored forms and the written columns it follows the inherited
// data, so each override calls the base class first.
const wchar_t* const KeyDynamicOffset = L"DynamicOffset";

} // namespace

uint32_t MixedTranslationTable2::getUid() const
{
    return Uid::MixedTranslationTable2;
}

bool MixedTranslationTable2::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::MixedTranslationTable2 || TranslationTable2::isSubclassOf(uid);
}

std::wstring MixedTranslationTable2::getClassName() const
{
    return L"MixedTranslationTable2";
}

base::SmartItem<base::Storable> MixedTranslationTable2::createClone() const
{
    return base::SmartItem<base::Storable>(new MixedTranslationTable2(*this));
}

double MixedTranslationTable2::getValue(double position, double direction) const
{
    // The offset depends on the position alone; the direction matters only to the inherited part.
    return TranslationTable2::getValue(position, direction) + m_dynamicOffset.getValue(position);
}

void MixedTranslationTable2::restore(base::BinaryReader& reader)
{
    TranslationTable2::restore(reader);
    m_dynamicOffset.restore(reader);
}

void MixedTranslationTable2::read(base::TextReader& reader)
{
    TranslationTable2::read(reader);
    reader.readLine();   // the line between the parts, whatever it holds
    // The title must match exactly, since it is the only sign that the offset's block starts here.
    if (reader.readLine() != KeyDynamicOffset)
        detail::throwCorrupt(KVO_HERE(FNC_read, CLS_MixedTranslationTable2));
    m_dynamicOffset.read(reader);
}

void MixedTranslationTable2::store(base::BinaryWriter& writer) const
{
    TranslationTable2::store(writer);
    m_dynamicOffset.store(writer);
}

void MixedTranslationTable2::write(base::TextWriter& writer) const
{
    TranslationTable2::write(writer);
    // The first line end makes the line that read skips. Without it read would skip the title and
    // then refuse the line after it.
    writer << detail::LineEnd << KeyDynamicOffset << detail::LineEnd;
    m_dynamicOffset.write(writer);
}

void MixedTranslationTable2::writeBaseLines(base::TextWriter& writer, const std::wstring& prefix) const
{
    TranslationTable2::writeBaseLines(writer, prefix);
    if (!prefix.empty())
        writer << prefix << detail::Separator;
    writer << KeyDynamicOffset << detail::Separator;
    m_dynamicOffset.getBaseLine().write(writer);
}

void MixedTranslationTable2::writeColumnHeaders(base::TextWriter& writer, bool withPosition, bool withBaseLines,
                                                const std::wstring& prefix, bool endOfRow) const
{
    // False leaves the row open, because titles of this class still follow; the caller's endOfRow
    // applies after the last one.
    TranslationTable2::writeColumnHeaders(writer, withPosition, withBaseLines, prefix, false);
    if (withBaseLines)
        writer << detail::columnTitle(prefix, true, KeyDynamicOffset) << detail::Separator;
    writer << detail::columnTitle(prefix, false, KeyDynamicOffset) << detail::rowEnd(endOfRow);
}

void MixedTranslationTable2::writeColumns(base::TextWriter& writer, double position, bool withPosition,
                                          bool withBaseLines, bool endOfRow) const
{
    TranslationTable2::writeColumns(writer, position, withPosition, withBaseLines, false);
    // Same condition and order as in writeColumnHeaders, so that values stay under their titles.
    if (withBaseLines)
        writer << m_dynamicOffset.getBaseLine().getValue(position) << detail::Separator;
    // The full value, base line included, even when the line already has a column of its own.
    writer << m_dynamicOffset.getValue(position) << detail::rowEnd(endOfRow);
}

void MixedTranslationTable2::getTables(int deviceType, LineTable2& staticTable, LineTable2& hysteresisTable) const
{
    TranslationTable2::getTables(deviceType, staticTable, hysteresisTable);
    // Changes the caller's table, not m_static: a static value of 1.0 with an offset of 0.25 is
    // handed out as 1.25.
    if (deviceType == DeviceType::Dynamic)
        staticTable.add(m_dynamicOffset);
}

int MixedTranslationTable2::getDefinitionState(int deviceType) const
{
    if (deviceType == DeviceType::Static)
        return m_static.getLineTableState();
    if (deviceType != DeviceType::Dynamic)
        return DefinitionState::Undefined;
    LineTable2 dynamic(m_static);
    dynamic.add(m_dynamicOffset);
    DefinitionStateCounter counter;
    // A defined sum with an empty hysteresis part counts 2 and 0, which makes the result partly
    // defined.
    counter.add(dynamic.getLineTableState());
    counter.add(m_hysteresis.getLineTableState());
    return counter.getState();
}

double MixedTranslationTable2::getFirstPosition() const
{
    return std::min(TranslationTable2::getFirstPosition(), detail::firstPositionOf(m_dynamicOffset));
}

double MixedTranslationTable2::getLastPosition() const
{
    return std::max(TranslationTable2::getLastPosition(), detail::lastPositionOf(m_dynamicOffset));
}

double MixedTranslationTable2::getPositionIncrement() const
{
    // The finer grid decides: increments of 10 and 5 give 5.
    return std::min(TranslationTable2::getPositionIncrement(), detail::positionIncrementOf(m_dynamicOffset));
}

bool MixedTranslationTable2::import(const BaseTable& source)
{
    const bool result = TranslationTable2::import(source);
    // One source holds no difference between video and touch, and an offset left from before would
    // shift the new values. It is cleared whatever the import returned.
    m_dynamicOffset.clear();
    return result;
}

bool MixedTranslationTable2::import(const BaseTable& touch, const BaseTable& video)
{
    const bool result = TranslationTable2::import(touch);
    // The member first holds the video values themselves; the next line turns them into the
    // difference. Video 5 and touch 3 leave an offset of 2, so static plus offset gives 5 again.
    // m_static must already hold the touch data here.
    assignStaticPart(m_dynamicOffset, video);
    m_dynamicOffset.subtract(m_static);
    // Copied before the video data overwrite the member, as the comparison below needs the touch
    // values.
    const LineTable2 touchHysteresis(m_hysteresis);
    assignHysteresisPart(m_hysteresis, video);
    // An empty touch hysteresis is no conflict. Otherwise a difference is only reported, and the
    // video data stay in place.
    if (!touchHysteresis.isEmpty() && !touchHysteresis.isEqual(m_hysteresis)) {
        const LogItem item(LogText(msg::VideoHysteresisDiffersFromTouch),
                           KVO_HERE(FNC_import, CLS_MixedTranslationTable2), LogType::Info, nullptr,
                           LogImportance::Normal, std::wstring());
        Log::write(item);
    }
    // The touch import alone decides the result.
    return result;
}

void MixedTranslationTable2::fillArray(base::Array& array)
{
    TranslationTable2::fillArray(array);
    // The nested Array keeps the offset's keys, such as "BaseLine", apart from those of the base
    // class.
    array.addArray(KeyDynamicOffset, m_dynamicOffset.toArray(), Iid::none());
}

void MixedTranslationTable2::fromArray(const base::Array& constArray, bool notify)
{
    TranslationTable2::fromArray(constArray, notify);
    auto& array = const_cast<base::Array&>(constArray);   // the getters take the Array's lock
    m_dynamicOffset.fromArray(
        *detail::getSubArray(array, KeyDynamicOffset, KVO_HERE(FNC_fromArray, CLS_MixedTranslationTable2)), false);
}

} // namespace kvo::dev::calib
