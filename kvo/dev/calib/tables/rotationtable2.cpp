// kvo/dev/calib/tables/rotationtable2.cpp
#include "kvo/dev/calib/tables/rotationtable2.h"

#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/base/storage/tokenizer.h"
#include "kvo/dev/calib/tables/definitionstatecounter.h"
#include "kvo/dev/calib/tables/tablesupport.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/stringconverter.h"

#include <cmath>

namespace kvo::dev::calib {

namespace {

// Holds two optional offsets beside the inherited table and carries them through the stored forms.
// A flag for each tells a set offset from an unset one, so 0.0 can be a real setting. The binary
// form has them after the table, the text form on a line before it, and the array form leaves out
// those not set. The readers refuse a set offset that is not finite.
const wchar_t* const KeyRotationOffsets = L"RotationOffsets";
const wchar_t* const NotSet = L"NotSet";
const wchar_t* const KeyOffset[2] = {L"RotationOffset0", L"RotationOffset1"};

} // namespace

uint32_t RotationTable2::getUid() const
{
    return Uid::RotationTable2;
}

bool RotationTable2::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::RotationTable2 || BaseTable2::isSubclassOf(uid);
}

std::wstring RotationTable2::getClassName() const
{
    return L"RotationTable2";
}

base::SmartItem<base::Storable> RotationTable2::createClone() const
{
    return base::SmartItem<base::Storable>(new RotationTable2(*this));
}

void RotationTable2::setOffset(int index, double value)
{
    m_offsetSet[index] = true;
    m_offset[index] = value;
}

void RotationTable2::resetOffset(int index)
{
    m_offsetSet[index] = false;
    // getOffset does not look at the flag, so the value goes back to 0.0 as well.
    m_offset[index] = 0.0;
}

void RotationTable2::resetOffsets()
{
    resetOffset(0);
    resetOffset(1);
}

void RotationTable2::restore(base::BinaryReader& reader)
{
    BaseTable2::restore(reader);
    for (int i = 0; i < 2; ++i) {
        bool set = false;
        double value = 0.0;
        // Both fields are stored even for an unset offset, so both must be read to stay in step
        // with store.
        reader.read(set);
        reader.read(value);
        // The number beside a cleared flag has no meaning and is not tested.
        if (set && !std::isfinite(value))
            detail::throwCorrupt(KVO_HERE(FNC_restore, CLS_RotationTable2));
        m_offsetSet[i] = set;
        m_offset[i] = value;
    }
}

void RotationTable2::read(base::TextReader& reader)
{
    readOffsets(reader);
    reader.readLine();   // the empty line before the table
    BaseTable2::read(reader);
}

void RotationTable2::store(base::BinaryWriter& writer) const
{
    BaseTable2::store(writer);
    for (int i = 0; i < 2; ++i)
        writer << m_offsetSet[i] << m_offset[i];
}

void RotationTable2::write(base::TextWriter& writer) const
{
    writeOffsets(writer, std::wstring());
    // writeOffsets has ended its own line, so this adds the empty line that read skips before the
    // table.
    writer << detail::LineEnd;
    BaseTable2::write(writer);
}

int RotationTable2::getDefinitionState(int deviceType) const
{
    DefinitionStateCounter counter;
    // The device type affects the table's state only. A defined table with one offset set counts
    // 2, 2 and 0, which is partly defined; all three must be 2 for defined.
    counter.add(BaseTable2::getDefinitionState(deviceType));
    counter.addFlag(m_offsetSet[0]);
    counter.addFlag(m_offsetSet[1]);
    return counter.getState();
}

void RotationTable2::fillArray(base::Array& array)
{
    BaseTable2::fillArray(array);
    for (int i = 0; i < 2; ++i) {
        // A missing key is how the array form says "not set".
        if (m_offsetSet[i])
            array.addDouble(KeyOffset[i], m_offset[i], Iid::none());
    }
}

void RotationTable2::fromArray(const base::Array& constArray, bool notify)
{
    BaseTable2::fromArray(constArray, notify);
    auto& array = const_cast<base::Array&>(constArray);   // the getters take the Array's lock
    // An absent key changes nothing in the loop, so an offset from earlier content would survive
    // without this.
    resetOffsets();
    for (int i = 0; i < 2; ++i) {
        if (!array.contains(KeyOffset[i]))
            continue;
        const double value = array.getDouble(KeyOffset[i]);
        if (!std::isfinite(value))
            detail::throwCorrupt(KVO_HERE(FNC_fromArray, CLS_RotationTable2));
        setOffset(i, value);
    }
}

void RotationTable2::readOffsets(base::TextReader& reader)
{
    resetOffsets();
    // The key, a tab, 0.5, a tab and NotSet set offset 0 to 0.5 and leave offset 1 as reset above.
    base::Tokenizer fields(reader.readLine(), L'\t', 0);
    if (fields.next() != KeyRotationOffsets)
        detail::throwCorrupt(KVO_HERE(FNC_readOffsets, CLS_RotationTable2));
    for (int i = 0; i < 2; ++i) {
        const std::wstring field = fields.next();
        if (field == NotSet)
            continue;
        const double value = StringConverter::wstringToDouble(field, false, L'.');
        if (!std::isfinite(value))
            detail::throwCorrupt(KVO_HERE(FNC_readOffsets, CLS_RotationTable2));
        setOffset(i, value);
    }
}

void RotationTable2::writeOffsets(base::TextWriter& writer, const std::wstring& prefix) const
{
    // With a prefix the line no longer begins with the key, and readOffsets would refuse it; write
    // therefore passes an empty one.
    if (!prefix.empty())
        writer << prefix << detail::Separator;
    writer << KeyRotationOffsets;
    for (int i = 0; i < 2; ++i) {
        writer << detail::Separator;
        if (m_offsetSet[i])
            writer << m_offset[i];
        else
            writer << NotSet;
    }
    writer << detail::LineEnd;
}

} // namespace kvo::dev::calib
