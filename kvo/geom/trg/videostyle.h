// kvo/geom/trg/videostyle.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::geom::trg {

// The drawing style of a video measurement: the line of its search area ("Search area").
// Used through its two kinds only.
class VideoStyle : public base::Structured
{
public:
    VideoStyle() = default;
    VideoStyle(const VideoStyle& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Fills an empty style with the default lines and marks it initialised.
    virtual void initializeDefaults();

    static const std::wstring& keySearchArea();
};

// A video style that also draws the nominal element ("Nominal").
class NominalStyle : public VideoStyle
{
public:
    NominalStyle() = default;
    NominalStyle(const NominalStyle& source, base::CopyInfo* info) : VideoStyle(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void initializeDefaults() override;

    static const std::wstring& keyNominal();

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

// The style of a focus measurement: the search area alone.
class FocusStyle : public VideoStyle
{
public:
    FocusStyle() = default;
    FocusStyle(const FocusStyle& source, base::CopyInfo* info) : VideoStyle(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void initializeDefaults() override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

// Keeps a scale within 0.1 .. 1000; true when the value was changed. A NaN stays.
bool clampScale(double& value);

} // namespace kvo::geom::trg
