// kvo/mch/cmm/movesettingscollections.h
#pragma once

// The facade's inline accessors need the complete inner collection.
#include "kvo/base/collections/collection.h"
#include "kvo/base/collections/collectionfacade.h"
#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

class FocusMoveSettingsElm;
class LinkMoveSettingsElement;
class TouchSettingsElement;
class VideoMoveSettingsElm;

// What the four collections of move settings share: never empty, with a default element, new
// elements with their defaults, and no copies (Storable::clone refuses them). The collection
// names its ClassUid, ClassName, Element class and ElementUid.
template <typename Collection>
class MoveSettingsCollection : public base::CollectionFacade
{
public:
    MoveSettingsCollection() : CollectionFacade(false, true) {}

    uint32_t getUid() const override { return Collection::ClassUid; }
    bool isSubclassOf(uint32_t uid) const override
    {
        return uid == Collection::ClassUid || CollectionFacade::isSubclassOf(uid);
    }
    std::wstring getClassName() const override { return Collection::ClassName; }

    base::SmartItem<base::Element> createElement() override;
    int getElementUid() override;
    // Under the read lock: an empty pointer.
    base::SmartItem<base::Storable> createClone() const override;
};

class TouchSettingsCollection : public MoveSettingsCollection<TouchSettingsCollection>
{
public:
    using Element = TouchSettingsElement;
    static constexpr uint32_t ClassUid = Uid::TouchSettingsCollection;
    static constexpr const wchar_t* ClassName = L"TouchSettingsCollection";
    static constexpr uint32_t ElementUid = Uid::TouchSettingsElement;
};

class VideoSettingsCollection : public MoveSettingsCollection<VideoSettingsCollection>
{
public:
    using Element = VideoMoveSettingsElm;
    static constexpr uint32_t ClassUid = Uid::VideoSettingsCollection;
    static constexpr const wchar_t* ClassName = L"VideoSettingsCollection";
    static constexpr uint32_t ElementUid = Uid::VideoMoveSettingsElm;
};

class LinkSettingsCollection : public MoveSettingsCollection<LinkSettingsCollection>
{
public:
    using Element = LinkMoveSettingsElement;
    static constexpr uint32_t ClassUid = Uid::LinkSettingsCollection;
    static constexpr const wchar_t* ClassName = L"LinkSettingsCollection";
    static constexpr uint32_t ElementUid = Uid::LinkMoveSettingsElement;
};

class FocusSettingsCollection : public MoveSettingsCollection<FocusSettingsCollection>
{
public:
    using Element = FocusMoveSettingsElm;
    static constexpr uint32_t ClassUid = Uid::FocusSettingsCollection;
    static constexpr const wchar_t* ClassName = L"FocusSettingsCollection";
    static constexpr uint32_t ElementUid = Uid::FocusMoveSettingsElm;
};

extern template class MoveSettingsCollection<TouchSettingsCollection>;
extern template class MoveSettingsCollection<VideoSettingsCollection>;
extern template class MoveSettingsCollection<LinkSettingsCollection>;
extern template class MoveSettingsCollection<FocusSettingsCollection>;

} // namespace kvo::mch::cmm
