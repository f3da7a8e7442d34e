// kvo/geom/trg/linestyle.cpp
#include "kvo/geom/trg/linestyle.h"

#include "kvo/base/settings/color.h"
#include "kvo/geom/trg/uid.h"

namespace kvo::geom::trg {

uint32_t LineStyle::getUid() const
{
    return Uid::LineStyle;
}

bool LineStyle::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LineStyle || Structured::isSubclassOf(uid);
}

std::wstring LineStyle::getClassName() const
{
    return L"LineStyle";
}

void LineStyle::set(const base::Color& color, uint8_t width)
{
    // Pure red (255, 0, 0) packs to 0xFF0000 and is stored as 16711680. Iid::none() asks that the
    // addition is not reported.
    addLong(keyColor(), color.getPacked(), Iid::none());
    addUChar(keyWidth(), width, Iid::none());
    // Comes last, so the style is marked initialised only once both elements are in it.
    setInitialized();
}

const std::wstring& LineStyle::keyColor()
{
    static const std::wstring key = L"Color";
    return key;
}

const std::wstring& LineStyle::keyWidth()
{
    static const std::wstring key = L"Width";
    return key;
}

base::SmartItem<base::Customizable> LineStyle::createCopy(base::CopyInfo* info)
{
    // Constructs a LineStyle rather than a Structured, so the copy keeps its class uid.
    return base::SmartItem<base::Customizable>(new LineStyle(*this, info));
}

} // namespace kvo::geom::trg
