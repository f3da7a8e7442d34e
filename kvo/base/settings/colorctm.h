// kvo/base/settings/colorctm.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::base {

// A colour record with the component keys "Red", "Green" and "Blue"; their types are the
// writer's (nothing in this library reads them).
class ColorCtm : public Structured
{
public:
    ColorCtm() = default;
    ColorCtm(const ColorCtm& source, CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    static const std::wstring& keyRed();
    static const std::wstring& keyGreen();
    static const std::wstring& keyBlue();

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override;
};

// A colour as four Double components from 0.0 to 1.0.
class ColorFCtm : public Structured
{
public:
    ColorFCtm() = default;
    ColorFCtm(const ColorFCtm& source, CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    static const std::wstring& keyRed();
    static const std::wstring& keyGreen();
    static const std::wstring& keyBlue();
    static const std::wstring& keyAlpha();

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override;
    // "RGBA(red, green, blue, alpha)", shared by every record.
    SmartItem<SummaryFormat> getSummaryFormat_L() const override;
    // The four components, each 0.0 to 1.0.
    void fillParameterSet_L(const ParameterOptions& options, ParameterSet& set,
                            const kvo::Iid& originator) const override;
};

} // namespace kvo::base
