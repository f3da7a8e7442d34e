// kvo/dev/calib/tables/mixedtranslationtable2.h
#pragma once

#include "kvo/dev/calib/tables/translationtable2.h"

namespace kvo::dev::calib {

// The translation table of an axis in its own direction. Beside the static and hysteresis parts
// it holds "DynamicOffset", the dynamic (video) calibration minus the static (touch) one, which is
// added to every value.
class MixedTranslationTable2 : public TranslationTable2
{
public:
    MixedTranslationTable2() = default;
    MixedTranslationTable2(const MixedTranslationTable2& other) = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    base::SmartItem<base::Storable> createClone() const override;
    // The translation table's value plus the dynamic offset's.
    double getValue(double position, double direction) const override;
    // The forms of the translation table followed by the dynamic offset's; in the text after an
    // empty line and a line "DynamicOffset".
    void restore(base::BinaryReader& reader) override;
    void read(base::TextReader& reader) override;
    void store(base::BinaryWriter& writer) const override;
    void write(base::TextWriter& writer) const override;
    // The translation table's lines, titles and values, then those of "DynamicOffset".
    void writeBaseLines(base::TextWriter& writer, const std::wstring& prefix) const override;
    void writeColumnHeaders(base::TextWriter& writer, bool withPosition, bool withBaseLines,
                            const std::wstring& prefix, bool endOfRow) const override;
    void writeColumns(base::TextWriter& writer, double position, bool withPosition, bool withBaseLines,
                      bool endOfRow) const override;
    // For device type 1 (dynamic) the static table has the dynamic offset added.
    void getTables(int deviceType, LineTable2& staticTable, LineTable2& hysteresisTable) const override;
    // Device type 0: the static part's line-table state (2 unless it is empty). Device type 1:
    // the states of static + dynamic offset and of the hysteresis part combined. Any other: 0.
    int getDefinitionState(int deviceType) const override;
    // Over all three parts.
    double getFirstPosition() const override;
    double getLastPosition() const override;
    double getPositionIncrement() const override;
    // The translation table's import; the dynamic offset is cleared.
    bool import(const BaseTable& source) override;
    // Static and hysteresis parts from the touch data (and its result); the dynamic offset becomes
    // video minus touch; the hysteresis part then comes from the video data, and when the touch
    // hysteresis was not empty and differs, the Info "A hysteresis table of the imported video
    // calibration data is not zero and differs from touch." is written to the log.
    bool import(const BaseTable& touch, const BaseTable& video) override;
    // Array form: the translation table's keys, then "DynamicOffset".
    void fillArray(base::Array& array) override;
    void fromArray(const base::Array& array, bool notify) override;

    LineTable2& getDynamicOffsetTable() { return m_dynamicOffset; }
    const LineTable2& getDynamicOffsetTable() const { return m_dynamicOffset; }

private:
    LineTable2 m_dynamicOffset;
};

} // namespace kvo::dev::calib
