// kvo/base/settings/ansitimecustomizable.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo {
class AnsiTime;
}

namespace kvo::base {

// One stored time stamp: "Time" holds the seconds since 1970 as UInt, and its used flag says
// whether a time is set.
class AnsiTimeCustomizable : public Structured
{
public:
    AnsiTimeCustomizable() = default;
    AnsiTimeCustomizable(const AnsiTimeCustomizable& source, CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    static const std::wstring& keyTime();

    // Adds "Time" to a fresh record without raising a change, then marks the record initialised.
    // A valid time outside 0..4294967295 gives "Can not convert.".
    void setTime(const kvo::AnsiTime& time);
    void setInvalidTime();
    // Clears the used flag of "Time" and announces it, when a time is set.
    void clearTime(const kvo::Iid& originator);
    // The time, or an invalid time when none is set.
    kvo::AnsiTime getTime() const;

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override;
    SmartItem<Array> makeCopy_L() override;
    // The time as ISO text, or "-" without a time.
    SmartItem<SummaryFormat> getSummaryFormat_L() const override;
    // "Time", neither editable nor visible.
    void fillParameterSet_L(const ParameterOptions& options, ParameterSet& set,
                            const kvo::Iid& originator) const override;
};

} // namespace kvo::base
