// kvo/geom/trg/linestyle.h
#pragma once

#include <cstdint>

#include "kvo/base/settings/structured.h"

namespace kvo::base {
class Color;
}

namespace kvo::geom::trg {

// The colour ("Color", packed 0xRRGGBB) and width ("Width") of a drawn line.
class LineStyle : public base::Structured
{
public:
    LineStyle() = default;
    LineStyle(const LineStyle& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Adds both elements to a style that does not hold them yet.
    void set(const base::Color& color, uint8_t width);

    static const std::wstring& keyColor();
    static const std::wstring& keyWidth();

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

} // namespace kvo::geom::trg
