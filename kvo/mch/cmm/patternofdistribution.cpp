// kvo/mch/cmm/patternofdistribution.cpp
#include "kvo/mch/cmm/patternofdistribution.h"

#include "kvo/mch/cmm/distribution.h"
#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

namespace {

// Builds the pattern by creating one record per feature shape, giving it its defaults and
// attaching it under the shape's name.
template <typename Shape>
void appendShape(base::Array& pattern, const wchar_t* identifier)
{
    base::SmartItem<Shape> shape(new Shape);
    // The shape's own initialize() without arguments: a cylinder gets Circles 2, Number 3,
    // NoTouchMargin 0, Type 0 and Spacing 2.
    shape->initialize();
    pattern.addArray(identifier, base::SmartItem<base::Array>(shape.get()), kvo::Iid::none());
}

} // namespace

uint32_t PatternOfDistribution::getUid() const
{
    return Uid::PatternOfDistribution;
}

bool PatternOfDistribution::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::PatternOfDistribution || Structured::isSubclassOf(uid);
}

std::wstring PatternOfDistribution::getClassName() const
{
    return L"PatternOfDistribution";
}

// Every call appends all six records, so it is meant for a new pattern and not for resetting a
// filled one.
void PatternOfDistribution::initialize()
{
    appendShape<LineDistribution>(*this, L"Line");
    appendShape<CircleDistribution>(*this, L"Circle");
    appendShape<PlaneDistribution>(*this, L"Plane");
    appendShape<CylinderDistribution>(*this, L"Cylinder");
    appendShape<ConeDistribution>(*this, L"Cone");
    appendShape<SphereDistribution>(*this, L"Sphere");
    // Each shape has marked itself initialised by now; this marks the pattern that holds them.
    setInitialized();
}

base::SmartItem<base::Customizable> PatternOfDistribution::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new PatternOfDistribution(*this, info));
}

} // namespace kvo::mch::cmm
