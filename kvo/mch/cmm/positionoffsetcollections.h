// kvo/mch/cmm/positionoffsetcollections.h
#pragma once

#include "kvo/dev/qualif/qualificationtoolcollection.h"
#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

// What the two collections of qualification tools share: new tools with their defaults and
// copies of the whole collection. The collection names its ClassUid, ClassName and ElementUid
// and makes its new elements in makeElement.
template <typename Collection>
class PositionOffsetToolCollection : public dev::qualif::QualificationToolCollection
{
public:
    PositionOffsetToolCollection() = default;
    PositionOffsetToolCollection(const PositionOffsetToolCollection& source) : QualificationToolCollection(source) {}

    uint32_t getUid() const override { return Collection::ClassUid; }
    bool isSubclassOf(uint32_t uid) const override
    {
        return uid == Collection::ClassUid || QualificationToolCollection::isSubclassOf(uid);
    }
    std::wstring getClassName() const override { return Collection::ClassName; }

    base::SmartItem<base::Element> createElement() override { return Collection::makeElement(); }
    int getElementUid() override { return static_cast<int>(Collection::ElementUid); }
    // Under the read lock: a collection copied from this one.
    base::SmartItem<base::Storable> createClone() const override;
};

// The position-offset qualifiers; a new one is of the machine's default product, mounted left
// front, with the field-of-view qualifier up.
class PositionOffsetQualifierCollection : public PositionOffsetToolCollection<PositionOffsetQualifierCollection>
{
public:
    static constexpr uint32_t ClassUid = Uid::PositionOffsetQualifierCollection;
    static constexpr const wchar_t* ClassName = L"PositionOffsetQualifierCollection";
    static constexpr uint32_t ElementUid = Uid::PositionOffsetQualifier;
    static base::SmartItem<base::Element> makeElement();
};

class PositionOffsetQualificationSphereCollection
    : public PositionOffsetToolCollection<PositionOffsetQualificationSphereCollection>
{
public:
    static constexpr uint32_t ClassUid = Uid::PositionOffsetQualificationSphereCollection;
    static constexpr const wchar_t* ClassName = L"PositionOffsetQualificationSphereCollection";
    static constexpr uint32_t ElementUid = Uid::PositionOffsetQualificationSphere;
    static base::SmartItem<base::Element> makeElement();
};

extern template class PositionOffsetToolCollection<PositionOffsetQualifierCollection>;
extern template class PositionOffsetToolCollection<PositionOffsetQualificationSphereCollection>;

} // namespace kvo::mch::cmm
