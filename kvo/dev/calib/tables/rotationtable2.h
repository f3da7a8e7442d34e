// kvo/dev/calib/tables/rotationtable2.h
#pragma once

#include "kvo/dev/calib/tables/basetable2.h"

namespace kvo::dev::calib {

// A rotation error (roll, pitch or yaw) of an axis along the axis, with two rotation offsets,
// each set or not set.
class RotationTable2 : public BaseTable2
{
public:
    RotationTable2() = default;
    RotationTable2(const RotationTable2& other) = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    base::SmartItem<base::Storable> createClone() const override;
    // Binary form: the base table's, then per offset its set flag (1 byte) and its value, set or not.
    void restore(base::BinaryReader& reader) override;
    // The offsets line, a line that is skipped, then the base table's text.
    void read(base::TextReader& reader) override;
    void store(base::BinaryWriter& writer) const override;
    void write(base::TextWriter& writer) const override;
    // The base table's state counted with one flag per offset.
    int getDefinitionState(int deviceType) const override;
    // Array form: the base table's keys, then "RotationOffset0" and "RotationOffset1" for the
    // offsets that are set.
    void fillArray(base::Array& array) override;
    void fromArray(const base::Array& array, bool notify) override;

    // "RotationOffsets", then per offset its value or "NotSet", tab separated. Both offsets are
    // reset first; a line that does not begin with "RotationOffsets" fails with "Corrupt
    // calibration file.", one of fewer than three fields with "End of file reached.".
    void readOffsets(base::TextReader& reader);
    void writeOffsets(base::TextWriter& writer, const std::wstring& prefix) const;

    // Index 0 or 1.
    bool isOffsetSet(int index) const { return m_offsetSet[index]; }
    double getOffset(int index) const { return m_offset[index]; }
    void setOffset(int index, double value);
    void resetOffset(int index);

private:
    void resetOffsets();

    bool m_offsetSet[2] = {false, false};
    double m_offset[2] = {0.0, 0.0};
};

} // namespace kvo::dev::calib
