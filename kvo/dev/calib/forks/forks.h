// kvo/dev/calib/forks/forks.h
#pragma once

#include "kvo/base/settings/structured.h"
#include "kvo/dev/calib/storedonlyrecord.h"
#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

// The fork module's record: it holds what its stored tree brings and gets no elements of its own.
class Forks : public StoredOnlyRecord<base::Structured, Forks>
{
public:
    static constexpr uint32_t ClassUid = Uid::Forks;
    static constexpr const wchar_t* ClassName = L"Forks";

    Forks() = default;
    Forks(const Forks& source, base::CopyInfo* info) : StoredOnlyRecord(source, info) {}
};

} // namespace kvo::dev::calib
