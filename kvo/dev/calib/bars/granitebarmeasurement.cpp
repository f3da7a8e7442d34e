// kvo/dev/calib/bars/granitebarmeasurement.cpp
#include "kvo/dev/calib/bars/granitebarmeasurement.h"

#include "kvo/base/array/array.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/storedrecord.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/math/interpolationtable.h"
#include "kvo/math/position3dctm.h"

namespace kvo::dev::calib {

namespace {

// Converts a granite bar measurement, a position and a table of probe values, to and from a stored
// array. fillArray() and fromArray() mirror each other and share these two keys, so a changed key
// would stop arrays stored under the old one from being read.
const wchar_t* const KeyPosInScs = L"PosInScs";
const wchar_t* const KeyProbes = L"Probes";

} // namespace

// The copy constructor does the work, so a new member is carried over as far as its own copying
// does so.
base::SmartItem<base::Storable> GraniteBarMeasurement::createClone() const
{
    return base::SmartItem<base::Storable>(new GraniteBarMeasurement(*this));
}

uint32_t GraniteBarMeasurement::getUid() const
{
    return Uid::GraniteBarMeasurement;
}

bool GraniteBarMeasurement::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::GraniteBarMeasurement || Storable::isSubclassOf(uid);
}

std::wstring GraniteBarMeasurement::getClassName() const
{
    return L"GraniteBarMeasurement";
}

void GraniteBarMeasurement::fillArray(base::Array& array)
{
    // The position is wrapped in a Position3DCtm because the array takes it as a nested Array.
    // Reading asks for that same class again.
    base::SmartItem<math::Position3DCtm> position(new math::Position3DCtm);
    position->setVector(m_position);
    array.addArray(KeyPosInScs, base::SmartItem<base::Array>(position.get()), kvo::Iid::none());
    array.addArray(KeyProbes, math::toArray(m_probeValues), kvo::Iid::none());
}

// The unnamed flag has no influence on the result. Both records are looked up with the same log
// location, so an error names this method whichever key it concerns.
void GraniteBarMeasurement::fromArray(const base::Array& source, bool)
{
    // The cast serves the lookup helper, which is given a non-const array; this method adds
    // nothing to the source.
    auto& array = const_cast<base::Array&>(source);
    const LogLocation here = KVO_HERE(FNC_fromArray, CLS_GraniteBarMeasurement);
    getStoredRecord<math::Position3DCtm>(array, KeyPosInScs, here)->getVector(m_position);
    math::fromArray(*getStoredRecord<base::Array>(array, KeyProbes, here), m_probeValues);
}

} // namespace kvo::dev::calib
