// kvo/dev/calib/stepgauge/stepgaugevaluelists.cpp
#include "kvo/dev/calib/stepgauge/stepgaugevaluelists.h"

#include "kvo/base/array/array.h"
#include "kvo/base/exitfunctions.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementenums.h"
#include "kvo/dev/measurementdevicetype.h"
#include "kvo/iid.h"
#include "kvo/notranslate.h"
#include "kvo/stringconverter.h"

#include <mutex>

namespace kvo::dev::calib {

namespace {

// One shared list: built by Fill on first request under the list's own lock, released at exit.
template <void (*Fill)(base::Array&)>
class SharedList
{
public:
    // Each fill function makes its own class from the template, so the four lists have separate
    // locks and pointers, and building one does not hold up requests for another.
    static base::SmartItem<base::Array> get()
    {
        // Covers both the check and the building, so two threads asking first at the same time
        // cannot build the list twice.
        std::lock_guard<std::mutex> guard(lock());
        if (!held()) {
            // Filled through a local holder and published only when complete. If Fill throws,
            // held() is still null and the next request starts again.
            base::SmartItem<base::Array> list(new base::Array);
            Fill(*list);
            held() = new base::SmartItem<base::Array>(list);
            base::registerExitFunction(&release, 0);
        }
        // The returned SmartItem is copied before the guard is released, so release() cannot
        // delete the held one in the middle of the copy.
        return *held();
    }

private:
    static std::mutex& lock()
    {
        static std::mutex section;
        return section;
    }
    // Null until first use and after the exit clean-up.
    static base::SmartItem<base::Array>*& held()
    {
        static base::SmartItem<base::Array>* list = nullptr;
        return list;
    }
    static void release()
    {
        // Uses the same lock as get(), and the pointer is cleared after the delete so that a later
        // get() does not follow a deleted holder.
        std::lock_guard<std::mutex> guard(lock());
        delete held();
        held() = nullptr;
    }
};

void fillDevices(base::Array& list)
{
    // Names its two devices one by one, so a further device type does not appear in the list until
    // it is added here.
    for (const int device : {MeasurementDeviceType::Video, MeasurementDeviceType::Touch})
        list.addWString(MeasurementDeviceType::toDisplayWString(device), MeasurementDeviceType::toInternalWString(device),
                        kvo::Iid::none());
}

void fillDirections(base::Array& list)
{
    list.reserve(StepGaugeMeasurementDirection::Count);
    // Relies on the enum values running from 0 to Count - 1 without gaps and on each having a
    // table entry.
    for (int direction = 0; direction < StepGaugeMeasurementDirection::Count; ++direction)
        list.addWString(StepGaugeMeasurementDirection::toDisplayWString(direction),
                        StepGaugeMeasurementDirection::toInternalWString(direction), kvo::Iid::none());
}

void fillCategories(base::Array& list)
{
    list.reserve(StepGaugeMeasurementCategory::Count);
    for (int category = 0; category < StepGaugeMeasurementCategory::Count; ++category)
        list.addWString(StepGaugeMeasurementCategory::toDisplayWString(category),
                        StepGaugeMeasurementCategory::toInternalWString(category), kvo::Iid::none());
}

void fillOffsetSteps(base::Array& list)
{
    list.reserve(5);
    // Five passes, matching the reserve above. For 2 the entry has the text "2", marked as not to
    // be translated, and the number 2 as its value.
    for (uint32_t steps = 0; steps <= 4; ++steps)
        list.addUInt(toNoTranslateText(StringConverter::uintToWString(steps)), steps, kvo::Iid::none());
}

} // namespace

base::SmartItem<base::Array> getDeviceValueList()
{
    return SharedList<&fillDevices>::get();
}

base::SmartItem<base::Array> getDirectionValueList()
{
    return SharedList<&fillDirections>::get();
}

base::SmartItem<base::Array> getCategoryValueList()
{
    return SharedList<&fillCategories>::get();
}

base::SmartItem<base::Array> getOffsetStepsValueList()
{
    return SharedList<&fillOffsetSteps>::get();
}

} // namespace kvo::dev::calib
