// kvo/dev/calib/probes/probesetcollection.h
#pragma once

#include "kvo/dev/calib/probes/probeset.h"
#include "kvo/dev/calib/recordcollection.h"
#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

// The probe sets of a machine: it may be empty and has no default element.
class ProbeSetCollection : public RecordCollection<ProbeSetCollection, ProbeSet>
{
public:
    static constexpr uint32_t ClassUid = Uid::ProbeSetCollection;
    static constexpr const wchar_t* ClassName = L"ProbeSetCollection";
    static constexpr uint32_t ElementUid = Uid::ProbeSet;
    static constexpr bool SupportsDefault = false;

    ProbeSetCollection() = default;
    ProbeSetCollection(const ProbeSetCollection& source, base::CopyInfo* info) : RecordCollection(source, info) {}
};

} // namespace kvo::dev::calib
