// kvo/base/parameters/sharedvaluelists.cpp
#include "kvo/base/parameters/sharedvaluelists.h"

#include "kvo/base/array/array.h"
#include "kvo/base/exitfunctions.h"
#include "kvo/base/settings/color.h"
#include "kvo/iid.h"
#include "kvo/os/mutex.h"

namespace kvo::base::SharedValueLists {

namespace {

// One list: its critical section and the list, null until first use and after the exit clean-up.
template <int N>
struct Slot
{
    // Each N is a type of its own with its own statics, so the lists do not block one another.
    // Being local to the function, the mutex is made on the first call, which C++ guarantees to
    // happen once even with several threads.
    static kvo::os::Mutex& mutex()
    {
        static kvo::os::Mutex section;
        return section;
    }
    // Returns a reference to the pointer so that get and release can replace it; both hold the
    // mutex while they do.
    static SmartItem<Array>*& list()
    {
        static SmartItem<Array>* held = nullptr;
        return held;
    }
    // Drops only the slot's own handle, so an Array that a caller still holds lives on. The null
    // lets a later get build the list again.
    static void release()
    {
        kvo::os::MutexLock lock(mutex());
        delete list();
        list() = nullptr;
    }

    template <typename Fill>
    static SmartItem<Array> get(unsigned size, Fill fill)
    {
        kvo::os::MutexLock lock(mutex());
        if (!list()) {
            SmartItem<Array> made(new Array());
            made->reserve(size);
            fill(*made);
            // Published only once filled: if fill throws, the pointer is still null and the next
            // call starts over.
            list() = new SmartItem<Array>(made);
            registerExitFunction(&Slot::release, 0);
        }
        // The returned handle is copied before the lock is released, so release cannot delete the
        // original in between.
        return *list();
    }
};

} // namespace

// The slot number must differ for each getter; with a number and fill type in common, two would
// share one list.
SmartItem<Array> getNoYes()
{
    return Slot<0>::get(2, [](Array& list) {
        list.addBool(L"No", false, kvo::Iid::none());
        list.addBool(L"Yes", true, kvo::Iid::none());
    });
}

SmartItem<Array> getFalseTrue()
{
    return Slot<1>::get(2, [](Array& list) {
        list.addBool(L"False", false, kvo::Iid::none());
        list.addBool(L"True", true, kvo::Iid::none());
    });
}

SmartItem<Array> getNamedColors()
{
    // The 16 is the number of rows in the table below and should follow it when colours are added.
    // The rows' order is the order of the list.
    return Slot<2>::get(16, [](Array& list) {
        static const struct { const wchar_t* name; uint8_t red, green, blue; } colors[] = {
            {L"Black", 0, 0, 0},          {L"Blue", 0, 0, 255},           {L"Green", 0, 255, 0},
            {L"Cyan", 0, 255, 255},       {L"Red", 255, 0, 0},            {L"Magenta", 255, 0, 255},
            {L"Brown", 127, 127, 63},     {L"Light gray", 191, 191, 191}, {L"Dark gray", 127, 127, 127},
            {L"Dark blue", 0, 0, 127},    {L"Dark green", 0, 127, 0},     {L"Dark cyan", 0, 127, 127},
            {L"Dark red", 127, 0, 0},     {L"Dark magenta", 127, 0, 127}, {L"Yellow", 255, 255, 0},
            {L"White", 255, 255, 255},
        };
        for (const auto& color : colors)
            list.addLong(color.name, Color(color.red, color.green, color.blue).getPacked(), kvo::Iid::none());
    });
}

} // namespace kvo::base::SharedValueLists
