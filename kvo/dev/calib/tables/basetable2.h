// kvo/dev/calib/tables/basetable2.h
#pragma once

#include "kvo/base/storage/storable.h"
#include "kvo/dev/calib/tables/linetable2.h"

#include <string>

namespace kvo::base {
class BinaryReader;
class BinaryWriter;
class TextReader;
class TextWriter;
} // namespace kvo::base

namespace kvo::dev::calib {

// A second-generation calibration table: one error component of a machine axis along the axis,
// as a static part "Static" and a hysteresis part "Hysteresis" that a movement's direction factor
// (+1, -1, 0) weighs. The tables take no locks: callers that share one serialise the access.
class BaseTable2 : public base::Storable
{
public:
    BaseTable2() = default;
    BaseTable2(const BaseTable2& other) = default;
    BaseTable2& operator=(const BaseTable2&) = delete;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Array form: the sub-arrays "Static" and "Hysteresis".
    void fillArray(base::Array& array) override;
    void fromArray(const base::Array& array, bool notify) override;

    // Static value + direction x hysteresis value.
    virtual double getValue(double position, double direction) const;
    // Binary form: the static part's, then the hysteresis part's.
    virtual void restore(base::BinaryReader& reader);
    // The table text file: "Static", its part, a line that is skipped, "Hysteresis", its part.
    // A section name that is not where it belongs fails with "Corrupt calibration file.".
    virtual void read(base::TextReader& reader);
    virtual void store(base::BinaryWriter& writer) const;
    virtual void write(base::TextWriter& writer) const;
    // One line per part: prefix and tab unless the prefix is empty, the part's name, tab, the
    // part's base-line line.
    virtual void writeBaseLines(base::TextWriter& writer, const std::wstring& prefix) const;
    // Column titles "Position", "Line:Static", "Static", "Line:Hysteresis", "Hysteresis" (the
    // position and line columns on request), each but "Position" after "prefix:".
    virtual void writeColumnHeaders(base::TextWriter& writer, bool withPosition, bool withBaseLines,
                                    const std::wstring& prefix, bool endOfRow) const;
    // The row of values under those titles at the position.
    virtual void writeColumns(base::TextWriter& writer, double position, bool withPosition, bool withBaseLines,
                              bool endOfRow) const;
    // The static part into staticTable; device type 0 (static) clears hysteresisTable, 1 (dynamic)
    // copies the hysteresis part into it, any other leaves it.
    virtual void getTables(int deviceType, LineTable2& staticTable, LineTable2& hysteresisTable) const;
    // From the static part alone: 2 with samples, 1 with only a base line, 0 when it is empty.
    virtual int getDefinitionState(int deviceType) const;
    // Over both parts; a part without samples counts as +infinity, -infinity and +infinity.
    virtual double getFirstPosition() const;
    virtual double getLastPosition() const;
    virtual double getPositionIncrement() const;

    LineTable2& getStaticTable() { return m_static; }
    const LineTable2& getStaticTable() const { return m_static; }
    LineTable2& getHysteresisTable() { return m_hysteresis; }
    const LineTable2& getHysteresisTable() const { return m_hysteresis; }

protected:
    LineTable2 m_static;
    LineTable2 m_hysteresis;
};

} // namespace kvo::dev::calib
