// kvo/dev/calib/forks/forkcollection.h
#pragma once

#include "kvo/dev/calib/forks/fork.h"
#include "kvo/dev/calib/recordcollection.h"
#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

// The forks of a machine: it may be empty and has a default element.
class ForkCollection : public RecordCollection<ForkCollection, Fork>
{
public:
    static constexpr uint32_t ClassUid = Uid::ForkCollection;
    static constexpr const wchar_t* ClassName = L"ForkCollection";
    static constexpr uint32_t ElementUid = Uid::Fork;
    static constexpr bool SupportsDefault = true;

    ForkCollection() = default;
    ForkCollection(const ForkCollection& source, base::CopyInfo* info) : RecordCollection(source, info) {}
};

} // namespace kvo::dev::calib
