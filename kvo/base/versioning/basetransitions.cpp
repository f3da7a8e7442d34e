/*
 * Brings stored Arrays into a newer key layout, one static function per conversion step. The steps
 * that change data fetch their Array from the TransitionData and edit it in place, with put
 * helpers that overwrite a key or add it when absent. The two licence steps build on each other:
 * splitLicenseModule writes productPhase and productRcNumber, which setLicenseReleaseState reads
 * and turns into productReleaseState.
 */
#include "kvo/base/versioning/basetransitions.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/iid.h"

#include <string>

namespace kvo::base {

namespace {

// Read trees are converted before anyone listens to them: every change is made quietly.
void putInt(Array& array, const std::wstring& key, int32_t value)
{
    if (array.contains(key))
        array.setInt(key, value, kvo::Iid::none());
    else
        array.addInt(key, value, kvo::Iid::none());
}

void putUChar(Array& array, const std::wstring& key, unsigned char value)
{
    if (array.contains(key))
        array.setUChar(array.getIndex(key), value, kvo::Iid::none());
    else
        array.addUChar(key, value, kvo::Iid::none());
}

void putBool(Array& array, const std::wstring& key, bool value)
{
    if (array.contains(key))
        array.setBool(key, value, kvo::Iid::none());
    else
        array.addBool(key, value, kvo::Iid::none());
}

void renameKey(Array& array, const std::wstring& key, const std::wstring& newKey)
{
    // An Array without the old key passes unchanged.
    if (array.contains(key))
        array.setId(key, newKey, kvo::Iid::none());
}

constexpr int HighImportance = 75;
constexpr int NormalImportance = 50;
constexpr int DevelopmentPhaseRelease = 3;
constexpr int DevelopmentPhaseFinal = 4;
constexpr int FinalReleaseState = 100;

} // namespace

void BaseTransitions::emptyStep(TransitionData&)
{
}

void BaseTransitions::impossibleStep(TransitionData& data)
{
    data.setConversionImpossible(true);
}

void BaseTransitions::splitLicenseModule(TransitionData& data)
{
    SmartItem<Array> array = data.getArray();
    Array& a = *array;
    // The values are copied out before module is removed below.
    SmartItem<Array> module = a.getArray(L"module");
    SmartItem<Array> vrm = module->getArray(L"vrm");
    putInt(a, L"productId", static_cast<int32_t>(module->getUInt(L"moduleId")));
    putUChar(a, L"productV", vrm->getUChar(L"version"));
    putUChar(a, L"productR", vrm->getUChar(L"release"));
    putUChar(a, L"productM", vrm->getUChar(L"modification"));
    // The old layout supplies no phase here, so phase 3 and candidate 1 are fixed values;
    // setLicenseReleaseState makes release state 1 of them.
    putInt(a, L"productPhase", DevelopmentPhaseRelease);
    putUChar(a, L"productRcNumber", 1);
    // Through the read tree, so that the dropped Arrays leave its items too.
    data.removeArray(WStringPath(L"module.vrm", L"."));
    // Removed after vrm, whose path runs through it.
    data.removeArray(WStringPath(L"module", L"."));
}

void BaseTransitions::addEmptyAllowed(TransitionData& data)
{
    putBool(*data.getArray(), L"emptyAllowed", false);
}

void BaseTransitions::setLicenseReleaseState(TransitionData& data)
{
    SmartItem<Array> array = data.getArray();
    Array& a = *array;
    // Both values are read before they are overwritten or removed. Phase 3 with candidate 2 gives
    // state 2, phase 4 becomes phase 3 with state 100, and another phase is kept with state 0.
    const int32_t phase = a.getInt(L"productPhase");
    const unsigned char rc = a.getUChar(L"productRcNumber");
    if (phase == DevelopmentPhaseRelease) {
        putInt(a, L"productPhase", DevelopmentPhaseRelease);
        putInt(a, L"productReleaseState", rc);
    } else if (phase == DevelopmentPhaseFinal) {
        putInt(a, L"productPhase", DevelopmentPhaseRelease);
        putInt(a, L"productReleaseState", FinalReleaseState);
    } else {
        putInt(a, L"productReleaseState", 0);
    }
    a.remove(L"productRcNumber", kvo::Iid::none());
}

void BaseTransitions::renameLogItemKeys(TransitionData& data)
{
    SmartItem<Array> items = data.getArray()->getArray(L"LogItems");
    for (unsigned index = 0; index < items->getSize(); ++index) {
        SmartItem<Array> item = items->getArray(index);
        renameLogItemKeys(*item);
    }
}

void BaseTransitions::renameLogItemKeys(Array& item)
{
    // A loop, not recursion: a long chain of causes must not exhaust the stack.
    Array* current = &item;
    SmartItem<Array> cause;
    while (current) {
        Array& i = *current;
        // A missing flag counts as false: true becomes importance 75, false or missing becomes 50.
        const bool important = i.getBool(L"important", false);
        if (i.contains(L"important"))
            i.remove(L"important", kvo::Iid::none());
        putInt(i, L"importance", important ? HighImportance : NormalImportance);
        renameKey(i, L"function", L"functionText");
        renameKey(i, L"class", L"classText");
        renameKey(i, L"description", L"comment");

        // The chain ends at an item whose "previous" is missing or Nil.
        if (!i.contains(L"previous") || i.getType(L"previous") == ValueTypeCode::Nil)
            break;
        // cause holds the Array that current points to during the next round.
        cause = i.getArray(L"previous");
        current = cause.get();
    }
}

} // namespace kvo::base
