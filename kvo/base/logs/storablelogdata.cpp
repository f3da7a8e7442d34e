/*
 * Turns data attached to log items into an Array and back, and derives its readable text from that
 * same stored form. The stored Array carries the uid of the object's actual class, so that a
 * reader can make the right class again. LogDataArray nests its Array under one key when stored,
 * and shares it with its clones instead of copying it.
 */
#include "kvo/base/logs/storablelogdata.h"

#include "kvo/base/array/array.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/notranslate.h"

namespace kvo::base {

namespace {

const std::wstring arrayKey = L"Array";

} // namespace

uint32_t StorableLogData::getUid() const
{
    return Uid::StorableLogData;
}

bool StorableLogData::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StorableLogData || LogDataBase::isSubclassOf(uid);
}

std::wstring StorableLogData::getClassName() const
{
    return L"StorableLogData";
}

SmartItem<Array> StorableLogData::toArray()
{
    SmartItem<Array> array = ArraySupport::toArray();
    array->setStorableUid(getUid());
    return array;
}

std::wstring StorableLogData::getText() const
{
    SmartItem<Array> array = const_cast<StorableLogData*>(this)->toArray();
    SmartItem<WStringWriter> writer(new WStringWriter());
    array->dump(*writer);
    return toNoTranslateText(writer->getString());
}

LogDataArray::LogDataArray() : m_array(new Array())
{
}

LogDataArray::LogDataArray(const SmartItem<Array>& array) : m_array(array)
{
}

uint32_t LogDataArray::getUid() const
{
    return Uid::LogDataArray;
}

bool LogDataArray::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LogDataArray || StorableLogData::isSubclassOf(uid);
}

std::wstring LogDataArray::getClassName() const
{
    return L"LogDataArray";
}

LogDataArray* LogDataArray::createClone() const
{
    return new LogDataArray(m_array);
}

void LogDataArray::fillArray(Array& array)
{
    array.addElement(new ArrayValue(m_array), &arrayKey, Iid::none());
}

void LogDataArray::fromArray(const Array& array, bool notify)
{
    // A lone "Array" element holding an ArrayValue is the form fillArray writes, and its Array
    // replaces the current one. Other content, such as three plain elements, is appended to the
    // present Array, where clones that share it see it too.
    if (array.getSize() <= 1 && array.contains(arrayKey)) {
        if (auto* value = dynamic_cast<ArrayValue*>(array.getValueById(arrayKey, nullptr))) {
            m_array = value->getArray();
            return;
        }
    }
    m_array->append(array, true, notify ? Iid::null() : Iid::none());
}

} // namespace kvo::base
