// kvo/dev/calib/forks/fork.cpp
#include "kvo/dev/calib/forks/fork.h"

#include "kvo/dev/calib/uid.h"
#include "kvo/math/position3dctm.h"
#include "kvo/math/vector3dbase.h"

namespace kvo::dev::calib {

// Defines a fork as a keyed set of elements that is also a measuring device. The key functions
// supply the names under which setDefaults creates the elements, so a new fork needs that call
// before its values can be looked up, whereas a copy takes them from its source.
Fork::~Fork() = default;

uint32_t Fork::getUid() const
{
    return Uid::Fork;
}

bool Fork::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Fork || Element::isSubclassOf(uid);
}

std::wstring Fork::getClassName() const
{
    return L"Fork";
}

// The string is built at the first call and lives until the program ends, so callers may keep the
// reference.
const std::wstring& Fork::keyProduct()
{
    static const std::wstring key = L"product";
    return key;
}

const std::wstring& Fork::keyProbeSet()
{
    static const std::wstring key = L"ProbeSet";
    return key;
}

const std::wstring& Fork::keyProbeDistance()
{
    static const std::wstring key = L"ProbeDistance";
    return key;
}

const std::wstring& Fork::keyEdgeMidpointDistance()
{
    static const std::wstring key = L"EdgeMidpointDistance";
    return key;
}

const std::wstring& Fork::keyDisplacementShank1()
{
    static const std::wstring key = L"DisplacementShank1";
    return key;
}

const std::wstring& Fork::keyDisplacementShank2()
{
    static const std::wstring key = L"DisplacementShank2";
    return key;
}

base::SmartItem<base::Customizable> Fork::createCopy(base::CopyInfo* info)
{
    // Only the element part is copied from the source; the measuring device part is
    // default-constructed.
    return base::SmartItem<base::Customizable>(new Fork(*this, info));
}

std::wstring Fork::getDefaultElementName_L() const
{
    return L"Fork";
}

void Fork::setDefaults()
{
    const kvo::Iid none = kvo::Iid::none();
    addUInt(keyProduct(), 0, none);
    addNil(keyProbeSet(), none);
    addPositiveLength(keyProbeDistance(), 0.0, none);
    addPositiveLength(keyEdgeMidpointDistance(), 0.0, none);
    // Taking addresses works because the keys are static strings. Each pass creates its own
    // position, so changing one shank's displacement leaves the other's alone.
    for (const std::wstring* key : {&keyDisplacementShank1(), &keyDisplacementShank2()}) {
        base::SmartItem<math::Position3DCtm> displacement(new math::Position3DCtm);
        displacement->setVector(0.0, 0.0, 0.0);
        addArray(*key, base::SmartItem<base::Array>(displacement.get()), none);
    }
    setActive(true);
}

void Fork::getOffset(math::Vector3DBase& offset) const
{
    // Overwrites whatever the caller's vector held.
    offset.set(0.0, 0.0, 0.0);
}

} // namespace kvo::dev::calib
