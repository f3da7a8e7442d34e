/*
 * Turns log data into an Array, and that Array into indented text. getText calls toArray, which
 * has the concrete class fill a new Array, and then walks the elements recursively into a string
 * writer. LogDataArray already holds its data as an Array, so it only wraps that one under a fixed
 * key and unwraps it again in fromArray.
 */
#include "kvo/base/storablelogdata.h"

#include "kvo/base/array.h"
#include "kvo/base/arrayelement.h"
#include "kvo/base/arrayvalue.h"
#include "kvo/base/uid.h"
#include "kvo/base/valuetype.h"
#include "kvo/base/writer.h"
#include "kvo/notranslate.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

namespace {

const std::wstring arrayKey = L"Array";

// One line per element, the elements of nested Arrays below theirs, indented.
void dumpElements(Array& array, Writer& writer, unsigned depth)
{
    // Two spaces per level: depth 0 has no indent, depth 2 has four spaces.
    const std::wstring indent(2 * depth, L' ');
    for (unsigned index = 0; index < array.getSize(); ++index) {
        writer << indent;
        // Elements are looked up by position in key form, so index 2 becomes "[2]".
        array.findElement(L"[" + StringConverter::uintToWString(index) + L"]", nullptr)->dump(writer, false);
        writer << L"\r\n";
        // The cast gives null for any other kind of value, so only nested Arrays are descended
        // into.
        if (auto* value = dynamic_cast<ArrayValue*>(array.getValue(index)))
            dumpElements(*value->getArray(), writer, depth + 1);
    }
}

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
    // The qualified call runs the base version, which creates the Array and calls the virtual
    // fillArray; an unqualified one would recurse into this method.
    SmartItem<Array> array = ArraySupport::toArray();
    array->setStorableUid(getUid());
    return array;
}

std::wstring StorableLogData::getText() const
{
    // toArray is not const, so the cast is needed to call it from here.
    SmartItem<Array> array = const_cast<StorableLogData*>(this)->toArray();
    SmartItem<WStringWriter> writer(new WStringWriter());
    dumpElements(*array, *writer, 0);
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
    // The clone is built on the same Array, not on a copy of its elements.
    return new LogDataArray(m_array);
}

void LogDataArray::fillArray(Array& array)
{
    array.addElement(new ArrayValue(m_array), &arrayKey, Iid::none());
}

void LogDataArray::fromArray(const Array& array, bool notify)
{
    // Recognises the form fillArray writes: one element under arrayKey. Two or more elements, or
    // another key, are taken as plain data and appended below.
    if (array.getSize() <= 1 && array.contains(arrayKey)) {
        if (auto* value = dynamic_cast<ArrayValue*>(array.getValueById(arrayKey, nullptr))) {
            // Only the pointer is replaced, so a clone that shares the former Array keeps it
            // unchanged; notify plays no part on this path.
            m_array = value->getArray();
            return;
        }
    }
    // Adds to the Array already held, so a clone sharing it sees the new elements too.
    m_array->append(array, true, notify ? Iid::null() : Iid::none());
}

} // namespace kvo::base
