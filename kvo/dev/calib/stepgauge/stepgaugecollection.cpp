// kvo/dev/calib/stepgauge/stepgaugecollection.cpp
#include "kvo/dev/calib/stepgauge/stepgaugecollection.h"

#include "kvo/dev/calib/stepgauge/stepgauge.h"
#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

// Tells the general collection code what is specific to step gauges: how to create an element,
// which uid elements have and how to copy the collection.
StepGaugeCollection::StepGaugeCollection() : Collection(true, true, 0, 0) {}

StepGaugeCollection::StepGaugeCollection(const StepGaugeCollection& source, base::CopyInfo* info)
    : Collection(source, info)
{
}

uint32_t StepGaugeCollection::getUid() const
{
    return Uid::StepGaugeCollection;
}

bool StepGaugeCollection::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StepGaugeCollection || Collection::isSubclassOf(uid);
}

std::wstring StepGaugeCollection::getClassName() const
{
    return L"StepGaugeCollection";
}

base::SmartItem<base::Element> StepGaugeCollection::createElement()
{
    base::SmartItem<StepGauge> gauge(new StepGauge);
    // setDefaults expects a new, empty gauge, so it runs once, right after construction and before
    // the gauge is handed out.
    gauge->setDefaults();
    return base::SmartItem<base::Element>(gauge.get());
}

// Has to name the class that createElement builds; change both together.
int StepGaugeCollection::getElementUid()
{
    return static_cast<int>(Uid::StepGauge);
}

base::SmartItem<base::Customizable> StepGaugeCollection::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new StepGaugeCollection(*this, info));
}

} // namespace kvo::dev::calib
