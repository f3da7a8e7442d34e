// kvo/mch/cmm/movesettingscollections.cpp
#include "kvo/mch/cmm/movesettingscollections.h"

#include "kvo/base/settings/lockguard.h"
#include "kvo/mch/cmm/focusmovesettingselm.h"
#include "kvo/mch/cmm/linkmovesettingselement.h"
#include "kvo/mch/cmm/touchsettingselement.h"
#include "kvo/mch/cmm/videomovesettingselm.h"

namespace kvo::mch::cmm {

// Holds the member bodies shared by the four move-settings collections, which differ only in the
// element class and uid that each collection names.
template <typename Collection>
base::SmartItem<base::Element> MoveSettingsCollection<Collection>::createElement()
{
    base::SmartItem<typename Collection::Element> element(new typename Collection::Element);
    // The defaults are appended before the element is handed out, so a caller receives it already
    // filled.
    element->initializeDefaults();
    return base::SmartItem<base::Element>(element.get());
}

template <typename Collection>
int MoveSettingsCollection<Collection>::getElementUid()
{
    return static_cast<int>(Collection::ElementUid);
}

template <typename Collection>
base::SmartItem<base::Storable> MoveSettingsCollection<Collection>::createClone() const
{
    base::ReadLockGuard guard(*this);
    // The empty pointer is the answer for a collection that cannot be copied.
    return base::SmartItem<base::Storable>();
}

// The header declares these instantiations extern and the bodies are only here, so a new
// collection needs a line in both places to link.
template class MoveSettingsCollection<TouchSettingsCollection>;
template class MoveSettingsCollection<VideoSettingsCollection>;
template class MoveSettingsCollection<LinkSettingsCollection>;
template class MoveSettingsCollection<FocusSettingsCollection>;

} // namespace kvo::mch::cmm
