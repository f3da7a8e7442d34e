// kvo/geom/trg/library.cpp
#include "kvo/geom/trg/library.h"

#include "kvo/base/versioning/versiontransition.h"
#include "kvo/geom/trg/linestyle.h"
#include "kvo/geom/trg/uid.h"
#include "kvo/geom/trg/videostyle.h"

#include <new>

namespace kvo::geom::trg {

kvo::Identifiable* createObject(uint32_t uid)
{
    switch (uid) {
    case Uid::NominalStyle:
        return new (std::nothrow) NominalStyle();
    case Uid::FocusStyle:
        return new (std::nothrow) FocusStyle();
    case Uid::LineStyle:
        return new (std::nothrow) LineStyle();
    default:
        return nullptr;  // VideoStyle is only the base of the two kinds
    }
}

std::vector<base::VersionTransition>& getTransitionTable()
{
    using T = base::VersionTransition;
    // Known since the first data version, so stored styles of any version are read.
    static std::vector<T> table = {
        T(T::Birth, Uid::NominalStyle, VersionNumber(0, 81, 0, 0), 124),
        T(T::Birth, Uid::FocusStyle, VersionNumber(0, 81, 0, 0), 125),
        T(T::Birth, Uid::LineStyle, VersionNumber(0, 81, 0, 0), 126),
    };
    return table;
}

} // namespace kvo::geom::trg
