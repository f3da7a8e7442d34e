// kvo/dev/calib/tables/translationtable2.h
#pragma once

#include "kvo/dev/calib/tables/basetable2.h"

namespace kvo::dev::calib {

class BaseTable;

// The deviation in one coordinate direction along an axis: its positioning error or a
// straightness error. It imports first-generation tables.
class TranslationTable2 : public BaseTable2
{
public:
    TranslationTable2() = default;
    TranslationTable2(const TranslationTable2& other) = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    base::SmartItem<base::Storable> createClone() const override;
    // Both parts from the first-generation table; true.
    virtual bool import(const BaseTable& source);
    // Both parts from the video data. When the touch data differ in a part (samples or base
    // line), the Error "The imported touch and video calibration data is inconsistent." is
    // written to the log, once per part, and the result is false.
    virtual bool import(const BaseTable& touch, const BaseTable& video);
};

// A part from a first-generation table: its samples (set and normalised; cleared when it has
// none), then its line added to the base line.
void assignStaticPart(LineTable2& target, const BaseTable& source);
void assignHysteresisPart(LineTable2& target, const BaseTable& source);

} // namespace kvo::dev::calib
