// kvo/geom/trg/videostyle.cpp
#include "kvo/geom/trg/videostyle.h"

#include "kvo/base/settings/color.h"
#include "kvo/geom/trg/linestyle.h"
#include "kvo/geom/trg/uid.h"

namespace kvo::geom::trg {

namespace {

// The line is filled through a LineStyle handle and returned through an Array handle made from the
// raw pointer. For a moment both refer to one object, so this needs handles that share ownership
// through the object itself.
base::SmartItem<base::Array> makeLine(const base::Color& color, uint8_t width)
{
    base::SmartItem<LineStyle> line(new LineStyle);
    line->set(color, width);
    return base::SmartItem<base::Array>(line.get());
}

} // namespace

uint32_t VideoStyle::getUid() const
{
    return Uid::VideoStyle;
}

bool VideoStyle::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::VideoStyle || Structured::isSubclassOf(uid);
}

std::wstring VideoStyle::getClassName() const
{
    return L"VideoStyle";
}

void VideoStyle::initializeDefaults()
{
    // The line ends up holding Color 0x007F00 (32512) and Width 2.
    addArray(keySearchArea(), makeLine(base::Color(0, 127, 0), 2), Iid::none());  // dark green
    setInitialized();
}

const std::wstring& VideoStyle::keySearchArea()
{
    static const std::wstring key = L"Search area";
    return key;
}

uint32_t NominalStyle::getUid() const
{
    return Uid::NominalStyle;
}

bool NominalStyle::isSubclassOf(uint32_t uid) const
{
    // Membership climbs one class at a time: a nominal style matches its own uid, then that of
    // VideoStyle, then whatever Structured accepts.
    return uid == Uid::NominalStyle || VideoStyle::isSubclassOf(uid);
}

std::wstring NominalStyle::getClassName() const
{
    return L"NominalStyle";
}

void NominalStyle::initializeDefaults()
{
    // Added before the base call because VideoStyle::initializeDefaults ends with setInitialized;
    // the nominal line has to be in place by then.
    addArray(keyNominal(), makeLine(base::Color(255, 0, 0), 3), Iid::none());  // red
    VideoStyle::initializeDefaults();
}

const std::wstring& NominalStyle::keyNominal()
{
    static const std::wstring key = L"Nominal";
    return key;
}

base::SmartItem<base::Customizable> NominalStyle::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new NominalStyle(*this, info));
}

uint32_t FocusStyle::getUid() const
{
    return Uid::FocusStyle;
}

bool FocusStyle::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::FocusStyle || VideoStyle::isSubclassOf(uid);
}

std::wstring FocusStyle::getClassName() const
{
    return L"FocusStyle";
}

void FocusStyle::initializeDefaults()
{
    // Adds no line of its own; the base call supplies the search area and marks the style
    // initialised.
    VideoStyle::initializeDefaults();
}

base::SmartItem<base::Customizable> FocusStyle::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new FocusStyle(*this, info));
}

bool clampScale(double& value)
{
    // Both comparisons are strict, so exactly 0.1 and 1000 pass unchanged with false. A scale of
    // 0.05, zero or a negative number becomes 0.1, and 2500 becomes 1000, each with true. A NaN
    // fails both tests.
    if (value < 0.1) {
        value = 0.1;
        return true;
    }
    if (value > 1000.0) {
        value = 1000.0;
        return true;
    }
    return false;
}

} // namespace kvo::geom::trg
