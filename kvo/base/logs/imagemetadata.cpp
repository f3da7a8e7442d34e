// kvo/base/logs/imagemetadata.cpp
#include "kvo/base/logs/imagemetadata.h"

#include "kvo/base/array/array.h"
#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storedobject.h"
#include "kvo/cast.h"
#include "kvo/exceptionassert.h"

namespace kvo::base {

namespace {

// Keeps one creation time and moves it to and from an array under a single key. Writing wraps the
// time in an AnsiTimeCustomizable and reading unwraps the same type, so the two methods must
// change together.
const std::wstring keyCreationTime = L"Creation Time";

} // namespace

ImageMetaData::ImageMetaData() = default;

ImageMetaData::ImageMetaData(const kvo::AnsiTime& creationTime) : m_creationTime(creationTime)
{
}

uint32_t ImageMetaData::getUid() const
{
    return Uid::ImageMetaData;
}

bool ImageMetaData::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ImageMetaData || Storable::isSubclassOf(uid);
}

std::wstring ImageMetaData::getClassName() const
{
    return L"ImageMetaData";
}

SmartItem<Storable> ImageMetaData::createClone() const
{
    return SmartItem<Storable>(new ImageMetaData(m_creationTime));
}

void ImageMetaData::fillArray(Array& array)
{
    SmartItem<AnsiTimeCustomizable> time(new AnsiTimeCustomizable());
    time->setTime(m_creationTime);
    array.addArray(keyCreationTime, time, kvo::Iid::none());
}

void ImageMetaData::fromArray(const Array& stored, bool)
{
    Array& array = const_cast<Array&>(stored);
    // The key is tested first, so the type is asked only of an entry that exists. A missing or
    // non-array entry ends here with an invalid time, which replaces whatever time the object held
    // before.
    if (!array.contains(keyCreationTime) || array.getType(keyCreationTime) != ValueTypeCode::Array) {
        m_creationTime.setInvalid();
        return;
    }
    m_creationTime = storedAs<AnsiTimeCustomizable>(array.getArray(keyCreationTime), keyCreationTime,
                                                    KVO_HERE(FNC_fromArray, CLS_ImageMetaData))
                         ->getTime();
}

} // namespace kvo::base
