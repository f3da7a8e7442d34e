// kvo/base/logs/imagemetadata.h
#pragma once

#include "kvo/ansitime.h"
#include "kvo/base/storage/storable.h"

namespace kvo::base {

// The stored creation time of an image.
class ImageMetaData : public Storable
{
public:
    // Created now.
    ImageMetaData();
    explicit ImageMetaData(const kvo::AnsiTime& creationTime);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Storable> createClone() const override;

    const kvo::AnsiTime& getCreationTime() const { return m_creationTime; }
    void setCreationTime(const kvo::AnsiTime& time) { m_creationTime = time; }

    // "Creation Time" as a stored time record.
    void fillArray(Array& array) override;
    // A stored form without a time record gives an invalid time.
    void fromArray(const Array& array, bool notify) override;

private:
    kvo::AnsiTime m_creationTime;
};

} // namespace kvo::base
