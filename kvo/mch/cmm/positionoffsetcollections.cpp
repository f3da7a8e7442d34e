// kvo/mch/cmm/positionoffsetcollections.cpp
#include "kvo/mch/cmm/positionoffsetcollections.h"

#include "kvo/base/settings/lockguard.h"
#include "kvo/dev/qualif/fovqplacement.h"
#include "kvo/mch/cmm/poqmountingposition.h"
#include "kvo/mch/cmm/poqproduct.h"
#include "kvo/mch/cmm/positionoffsetqualificationsphere.h"
#include "kvo/mch/cmm/positionoffsetqualifier.h"

namespace kvo::mch::cmm {

// Supplies the cloning shared by both tool collections and the default element that each of them
// creates. The template's createElement calls the collection's static makeElement, which allocates
// a tool, fills in its defaults and returns it as a base::Element. The clone body is not in the
// header, so the explicit instantiations at the end must name each collection that uses the
// template.
template <typename Collection>
base::SmartItem<base::Storable> PositionOffsetToolCollection<Collection>::createClone() const
{
    // The guard lives until the return expression is complete, so the copy constructor reads the
    // collection entirely under the lock.
    base::ReadLockGuard guard(*this);
    return base::SmartItem<base::Storable>(new Collection(static_cast<const Collection&>(*this)));
}

base::SmartItem<base::Element> PositionOffsetQualifierCollection::makeElement()
{
    base::SmartItem<PositionOffsetQualifier> qualifier(new PositionOffsetQualifier);
    qualifier->initializeDefaults(PoqProduct::MachineDefault, PoqMountingPosition::LeftFront,
                                  dev::qualif::FovqPlacement::Up);
    return base::SmartItem<base::Element>(qualifier.get());
}

base::SmartItem<base::Element> PositionOffsetQualificationSphereCollection::makeElement()
{
    base::SmartItem<PositionOffsetQualificationSphere> sphere(new PositionOffsetQualificationSphere);
    sphere->initializeDefaults();
    return base::SmartItem<base::Element>(sphere.get());
}

template class PositionOffsetToolCollection<PositionOffsetQualifierCollection>;
template class PositionOffsetToolCollection<PositionOffsetQualificationSphereCollection>;

} // namespace kvo::mch::cmm
