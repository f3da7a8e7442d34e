// kvo/dev/calib/recordcollection.h
#pragma once

#include <cstdint>
#include <string>

#include "kvo/base/collections/collection.h"

namespace kvo::dev::calib {

// A collection of calibration records that may be empty and whose new elements are records of
// class ElementClass with their defaults. The collection class names its ClassUid, ClassName,
// ElementUid and whether it supports a default element (SupportsDefault).
template <typename Record, typename ElementClass>
class RecordCollection : public base::Collection
{
public:
    RecordCollection() : Collection(true, Record::SupportsDefault, static_cast<int>(Record::ElementUid), 0) {}
    RecordCollection(const RecordCollection& source, base::CopyInfo* info) : Collection(source, info) {}

    uint32_t getUid() const override { return Record::ClassUid; }
    bool isSubclassOf(uint32_t uid) const override { return uid == Record::ClassUid || Collection::isSubclassOf(uid); }
    std::wstring getClassName() const override { return Record::ClassName; }

    base::SmartItem<base::Element> createElement() override
    {
        base::SmartItem<ElementClass> element(new ElementClass);
        element->setDefaults();
        return base::SmartItem<base::Element>(element.get());
    }
    int getElementUid() override { return static_cast<int>(Record::ElementUid); }

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override
    {
        return base::SmartItem<base::Customizable>(new Record(static_cast<const Record&>(*this), info));
    }
};

} // namespace kvo::dev::calib
