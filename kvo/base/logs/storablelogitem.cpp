// kvo/base/logs/storablelogitem.cpp
#include "kvo/base/logs/storablelogitem.h"

#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/base/array/array.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storedobject.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/exceptionassert.h"
#include "kvo/os/platform/localtime.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/translate.h"
#include "kvo/uid.h"

#include <ctime>
#include <vector>

namespace kvo::base {

namespace {

// These keys are the stored format: storeLevel writes them, Texts and readLevel look them up.
// Renaming one makes that field of already stored items unreadable.
const std::wstring keyReasonId = L"reasonId";
const std::wstring keyReasonText = L"reasonText";
const std::wstring keyFunctionText = L"functionText";
const std::wstring keyClassText = L"classText";
const std::wstring keyNamespaceId = L"namespaceId";
const std::wstring keyNamespaceText = L"namespaceText";
const std::wstring keyCompany = L"company";
const std::wstring keyType = L"type";
const std::wstring keyTime = L"time";
const std::wstring keyCount = L"count";
const std::wstring keyImportance = L"importance";
const std::wstring keyComment = L"comment";
const std::wstring keyData = L"data";
const std::wstring keyArguments = L"arguments";
const std::wstring keyFile = L"file";
const std::wstring keyLine = L"line";
const std::wstring keyPrevious = L"previous";

// Plain text data becomes an Array: the text itself when it is never translated, else the
// original and its translation.
SmartItem<Array> storeData(const kvo::LogDataBase& data)
{
    // Data that can store itself goes first and keeps its own class uid. The cast drops const
    // because toArray is not a const method.
    if (data.isSubclassOf(Uid::StorableLogData))
        return Cast::dynamicReferenceCast<StorableLogData>(const_cast<kvo::LogDataBase&>(data)).toArray();
    // Data of other classes has no stored form. The empty result makes storeLevel leave out the
    // "data" key, so the item comes back without data.
    if (data.getUid() != kvo::Uid::LogDataWString)
        return {};
    const std::wstring text = data.getText();
    SmartItem<Array> texts(new Array());
    if (kvo::isNoTranslateText(text)) {
        texts->addWString(L"Text", kvo::translate(text), kvo::Iid::none());
    } else {
        texts->addWString(L"Original Text", text, kvo::Iid::none());
        texts->addWString(L"Translated Text", kvo::translate(text), kvo::Iid::none());
    }
    // The wrapper stamps the uid of LogDataArray and nests the texts under its own key, so
    // readData can make the same class again.
    LogDataArray wrapped(texts);
    SmartItem<Array> stored = wrapped.toArray();
    KVO_ASSERT(stored.isValid());
    return stored;
}

// One level of the stored form, without "previous".
void storeLevel(const kvo::LogItemBase& item, Array& array)
{
    // A missing descriptor writes no keys at all, while a descriptor with a null text writes an
    // empty one. Reading relies on this to tell the two apart.
    if (const kvo::LogMessage* message = item.getMessage()) {
        // The number is stored unsigned and cast back to int on reading: -1 is stored as
        // 4294967295 and becomes -1 again.
        array.addUInt(keyReasonId, static_cast<uint32_t>(message->number), kvo::Iid::none());
        array.addWString(keyReasonText, message->text ? message->text : L"", kvo::Iid::none());
    }
    if (const kvo::LogName* function = item.getFunction())
        array.addString(keyFunctionText, function->name ? function->name : "", kvo::Iid::none());
    if (const kvo::LogName* cls = item.getClass())
        array.addString(keyClassText, cls->name ? cls->name : "", kvo::Iid::none());
    if (const kvo::LogNamespace* ns = item.getNamespace()) {
        array.addUInt(keyNamespaceId, static_cast<uint32_t>(ns->id), kvo::Iid::none());
        array.addString(keyNamespaceText, ns->name ? ns->name : "", kvo::Iid::none());
    }
    array.addInt(keyCompany, item.getCompany(), kvo::Iid::none());
    array.addInt(keyType, item.getType(), kvo::Iid::none());
    // The time is stored as a nested Array, not as a number. readTime tells it from the older
    // packed form by that value type.
    SmartItem<AnsiTimeCustomizable> time(new AnsiTimeCustomizable());
    time->setTime(item.getTime());
    array.addArray(keyTime, time, kvo::Iid::none());
    array.addUInt(keyCount, static_cast<uint32_t>(item.getCount()), kvo::Iid::none());
    array.addInt(keyImportance, item.getImportance(), kvo::Iid::none());
    array.addWString(keyComment, item.getComment(), kvo::Iid::none());
    if (const kvo::LogDataBase* data = item.getData()) {
        SmartItem<Array> stored = storeData(*data);
        if (stored)
            array.addArray(keyData, stored, kvo::Iid::none());
    }
    if (const kvo::LogArgumentsBase* arguments = item.getArguments()) {
        SmartItem<Array> stored;
        // Arguments that are already storable write themselves. Others are first copied as texts
        // into a temporary, whose toArray result is held by the smart pointer and so outlives it.
        if (auto* own = dynamic_cast<const StorableLogArguments*>(arguments))
            stored = const_cast<StorableLogArguments*>(own)->toArray();
        else
            stored = StorableLogArguments(*arguments).toArray();
        array.addArray(keyArguments, stored, kvo::Iid::none());
    }
    // A null file is stored as an empty text, which getFile turns back into null after reading.
    const char* file = item.getFile();
    array.addString(keyFile, file ? file : "", kvo::Iid::none());
    array.addInt(keyLine, item.getLine(), kvo::Iid::none());
}

// The older stored time: a packed local time with its daylight-saving flag in the lowest bit.
kvo::AnsiTime readPackedTime(uint32_t value)
{
    std::tm fields{};
    fields.tm_isdst = static_cast<int>(value % 2);
    // Halving removes the flag bit, and the rest is a count of seconds in mixed radix. For
    // 1941655260 the flag is 0 and w is 970827630, which gives second 30, minute 20 and hour 10.
    const uint32_t w = value / 2;
    fields.tm_sec = static_cast<int>(w % 60);
    fields.tm_min = static_cast<int>((w / 60) % 60);
    fields.tm_hour = static_cast<int>((w / 3600) % 24);
    // Each month counts as 31 days here, so d is not a calendar day number. Continuing the
    // example, d is 11236, which gives day 14 + 1 = 15 and m = 362. That is month index 2 (March)
    // and year 70 + 30, so 15 March 2000, 10:20:30.
    const uint32_t d = w / 86400;
    fields.tm_mday = static_cast<int>(d % 31 + 1);
    const uint32_t m = d / 31;
    fields.tm_mon = static_cast<int>(m % 12);
    fields.tm_year = static_cast<int>(70 + m / 12);
    return kvo::AnsiTime(kvo::os::platform::fromLocalTime(fields));   // -1 (not representable) is invalid
}

kvo::AnsiTime readTime(Array& array)
{
    // The type must be checked first, because the two forms need different getters.
    if (array.getType(keyTime) == ValueTypeCode::UInt)
        return readPackedTime(array.getUInt(keyTime));
    return storedAs<AnsiTimeCustomizable>(array.getArray(keyTime), keyTime, KVO_HERE(FNC_readTime, CLS_StorableLogItem))
        ->getTime();
}

// Attached data of a class that cannot be made or read stays as the raw stored Array.
kvo::LogDataBase* readData(const SmartItem<Array>& stored)
{
    // Owns the new object until it has been read completely. If the class is not a StorableLogData
    // or fromArray throws, the object is deleted here and the raw Array is used instead.
    std::unique_ptr<kvo::Identifiable> object;
    try {
        object.reset(kvo::GlobalObjectFactory::make(stored->getStorableUid(), false));
        if (auto* data = dynamic_cast<StorableLogData*>(object.get())) {
            data->fromArray(*stored, false);
            object.release();
            return data;
        }
    } catch (const kvo::Exception&) {
    }
    // Reached when the class does not fit or a kvo::Exception was caught; exceptions of other
    // kinds go on to the caller. The wrapper shares the stored Array, so its content is kept
    // although its class could not be restored.
    return new LogDataArray(stored);
}

} // namespace

// ---- StorableLogArguments

StorableLogArguments::StorableLogArguments() : m_array(new Array())
{
}

// The deep copy keeps a clone independent of its source, unlike LogDataArray, whose clones share
// one Array.
StorableLogArguments::StorableLogArguments(const StorableLogArguments& other)
    : kvo::LogArgumentsBase(other), ArraySupport(other), m_array(other.m_array->deepCopy(false, false))
{
}

StorableLogArguments::StorableLogArguments(const kvo::LogArgumentsBase& other) : m_array(new Array())
{
    const int count = other.getCount();
    // A negative count reserves nothing, and the loop below then runs zero times. Cast directly,
    // -1 would ask for room for 4294967295 elements.
    m_array->reserve(static_cast<unsigned>(count > 0 ? count : 0));
    for (int index = 0; index < count; ++index)
        m_array->addWString(other.getArgument(index), kvo::Iid::none());
}

uint32_t StorableLogArguments::getUid() const
{
    return Uid::StorableLogArguments;
}

bool StorableLogArguments::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StorableLogArguments || kvo::LogArgumentsBase::isSubclassOf(uid);
}

std::wstring StorableLogArguments::getClassName() const
{
    return L"StorableLogArguments";
}

StorableLogArguments* StorableLogArguments::createClone() const
{
    return new StorableLogArguments(*this);
}

int StorableLogArguments::getCount() const
{
    return static_cast<int>(m_array->getSize());
}

std::wstring StorableLogArguments::getArgument(int index) const
{
    return m_array->getWString(static_cast<unsigned>(index));
}

SmartItem<Array> StorableLogArguments::toArray()
{
    SmartItem<Array> array = ArraySupport::toArray();
    array->setStorableUid(getUid());
    return array;
}

void StorableLogArguments::fillArray(Array& array)
{
    // The texts are added without keys, so their position alone identifies them. getArgument(0)
    // after reading is the first one written here.
    const unsigned count = m_array->getSize();
    for (unsigned index = 0; index < count; ++index)
        array.addWString(m_array->getWString(index), kvo::Iid::none());
}

void StorableLogArguments::fromArray(const Array& array, bool)
{
    // Replaces the present arguments instead of appending to them. The copy keeps later changes to
    // the stored Array out of this object.
    m_array = const_cast<Array&>(array).deepCopy(false, false);
}

// ---- StorableLogItem

struct StorableLogItem::Texts
{
    // The flags keep a missing descriptor apart from one whose text is empty. The texts are held
    // by value, so they stay valid when the source item is changed or deleted.
    bool hasMessage = false;
    int number = 0;
    std::wstring reason;
    bool hasFunction = false;
    std::string function;
    bool hasClass = false;
    std::string cls;
    bool hasNamespace = false;
    int namespaceId = 0;
    std::string ns;
    std::string file;

    explicit Texts(const kvo::LogItemBase& item)
    {
        if (const kvo::LogMessage* message = item.getMessage()) {
            hasMessage = true;
            number = message->number;
            reason = message->text ? message->text : L"";
        }
        if (const kvo::LogName* name = item.getFunction()) {
            hasFunction = true;
            function = name->name ? name->name : "";
        }
        if (const kvo::LogName* name = item.getClass()) {
            hasClass = true;
            cls = name->name ? name->name : "";
        }
        if (const kvo::LogNamespace* space = item.getNamespace()) {
            hasNamespace = true;
            namespaceId = space->id;
            ns = space->name ? space->name : "";
        }
        if (const char* name = item.getFile())
            file = name;
    }

    Texts(Array& array)
    {
        // The id key alone decides whether there is a namespace; a namespace text without an id is
        // ignored. The same holds for the message below. The file is not read here, readLevel adds
        // it.
        if (array.contains(keyNamespaceId)) {
            hasNamespace = true;
            ns = array.getString(keyNamespaceText);
            namespaceId = static_cast<int>(array.getUInt(keyNamespaceId));
        }
        if (array.contains(keyReasonId)) {
            hasMessage = true;
            reason = array.getWString(keyReasonText);
            number = static_cast<int>(array.getUInt(keyReasonId));
        }
        if (array.contains(keyFunctionText)) {
            hasFunction = true;
            function = array.getString(keyFunctionText);
        }
        if (array.contains(keyClassText)) {
            hasClass = true;
            cls = array.getString(keyClassText);
        }
    }
};

StorableLogItem::StorableLogItem()
    : kvo::LogItemBase(nullptr, 0, 0, kvo::LogType::Error, nullptr, kvo::LogImportance::Normal, std::wstring())
{
}

StorableLogItem::StorableLogItem(const StorableLogItem& other) : kvo::LogItemBase(other), ArraySupport(other)
{
    // The descriptors must point into this object's own strings. Pointers taken from the other
    // item would dangle once that item is deleted.
    assignTexts(Texts(other));
}

StorableLogItem::~StorableLogItem() = default;

StorableLogItem& StorableLogItem::operator=(const kvo::LogItemBase& item)
{
    if (this == &item)
        return *this;
    const Texts texts(item);   // before the base assignment, which may replace what the item points into
    kvo::LogItemBase::operator=(item);
    assignTexts(texts);
    return *this;
}

StorableLogItem& StorableLogItem::operator=(const StorableLogItem& item)
{
    // This overload is needed because the unique_ptr members make the implicit copy assignment
    // deleted. The cast selects the overload above; without it the call would recurse endlessly.
    return *this = static_cast<const kvo::LogItemBase&>(item);
}

void StorableLogItem::assignTexts(const Texts& texts)
{
    // The order matters: each text is assigned before the descriptor that keeps its c_str(), and
    // the namespace is made first because the message, function and class point to it. Changing
    // one of these strings elsewhere would leave its descriptor dangling. Descriptor pointers
    // fetched earlier from the getters are invalid after this call.
    m_namespaceText = texts.ns;
    m_namespace.reset(texts.hasNamespace ? new kvo::LogNamespace{texts.namespaceId, m_namespaceText.c_str()} : nullptr);
    m_reasonText = texts.reason;
    m_message.reset(texts.hasMessage ? new kvo::LogMessage{texts.number, m_reasonText.c_str(), m_namespace.get()}
                                     : nullptr);
    m_functionText = texts.function;
    m_function.reset(texts.hasFunction ? new kvo::LogName{m_functionText.c_str(), m_namespace.get()} : nullptr);
    m_classText = texts.cls;
    m_class.reset(texts.hasClass ? new kvo::LogName{m_classText.c_str(), m_namespace.get()} : nullptr);
    m_file = texts.file;
}

uint32_t StorableLogItem::getUid() const
{
    return Uid::StorableLogItem;
}

bool StorableLogItem::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StorableLogItem || kvo::LogItemBase::isSubclassOf(uid);
}

std::wstring StorableLogItem::getClassName() const
{
    return L"StorableLogItem";
}

StorableLogItem* StorableLogItem::createClone() const
{
    return new StorableLogItem(*this);
}

void StorableLogItem::fillArray(Array& array)
{
    // The work is in a static method so that log items of other classes can be stored without
    // first being copied into a StorableLogItem.
    storeItem(*this, array);
}

void StorableLogItem::storeItem(const kvo::LogItemBase& item, Array& array)
{
    // Level by level: "previous" is the last key of each level, so it is added before the cause
    // is written into it.
    const kvo::LogItemBase* level = &item;
    Array* target = &array;
    // Keeps a reference to the nested Array for as long as the raw target pointer is writing into
    // it.
    SmartItem<Array> held;
    // Writing has no depth limit, but fromArray reads at most MaximumCauseDepth causes. Of a chain
    // with 300 causes, 300 are written and the first 256 come back.
    while (level) {
        storeLevel(*level, *target);
        level = level->getCause();
        if (!level)
            break;
        SmartItem<Array> previous(new Array());
        target->addArray(keyPrevious, previous, kvo::Iid::none());
        held = previous;
        target = previous.get();
    }
}

void StorableLogItem::fromArray(const Array& array, bool)
{
    // The chain is walked without recursion and read from its deepest level up.
    std::vector<SmartItem<Array>> chain;
    Array* level = const_cast<Array*>(&array);
    while (chain.size() < MaximumCauseDepth) {
        // A missing or Nil "previous" ends the chain. The key is tested first so that the type is
        // asked only of an existing element.
        if (!level->contains(keyPrevious) || level->getType(keyPrevious) == ValueTypeCode::Nil)
            break;
        // The vector holds the reference that keeps the raw level pointer valid, and it remembers
        // the levels for the way back up.
        chain.push_back(level->getArray(keyPrevious));
        level = chain.back().get();
    }
    std::unique_ptr<kvo::LogItemBase> cause;
    // An item takes over its cause when it is read, so the cause must be complete first. For A
    // caused by B caused by C the chain is B, C: C is read without a cause, B takes C, and this
    // object, as A, takes B below. If a level throws, the causes built so far are freed and this
    // object keeps its old content.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        std::unique_ptr<StorableLogItem> item(new StorableLogItem());
        item->readLevel(**it, std::move(cause));
        cause = std::move(item);
    }
    readLevel(array, std::move(cause));
}

void StorableLogItem::readLevel(const Array& stored, std::unique_ptr<kvo::LogItemBase> cause)
{
    Array& array = const_cast<Array&>(stored);
    const Texts texts(array);
    // Missing company and type become 0, so an item stored without a type does not get the Error
    // type of the default constructor. A missing importance becomes Normal.
    const int company = array.getInt(keyCompany, 0);
    const int type = array.getInt(keyType, 0);
    const kvo::AnsiTime time = readTime(array);
    const uint32_t count = array.getUInt(keyCount);
    const int importance = array.getInt(keyImportance, kvo::LogImportance::Normal);
    const std::wstring comment = array.getWString(keyComment);
    // Data and arguments stay in unique_ptrs while the remaining fields are read, so an exception
    // frees them. They are released only in the final call to set.
    std::unique_ptr<kvo::LogDataBase> data;
    if (array.contains(keyData))
        data.reset(readData(array.getArray(keyData)));
    std::unique_ptr<StorableLogArguments> arguments;
    if (array.contains(keyArguments)) {
        // The arguments are read as StorableLogArguments whatever uid their Array carries, since
        // storeLevel writes no other class under this key.
        arguments.reset(new StorableLogArguments());
        arguments->fromArray(*array.getArray(keyArguments), false);
    }
    // Texts has left the file empty, so a copy is completed with it before assignTexts copies the
    // lot into the members.
    Texts withFile = texts;
    withFile.file = array.getString(keyFile);
    const int line = array.getInt(keyLine, 0);
    // Nothing is assigned before everything has been read.
    assignTexts(withFile);
    set(cause.release(), arguments.release(), line, company, type, data.release(), importance, comment, time,
        static_cast<int>(count));
}

// The result is 7 characters longer than the text, one for the mark and six for the prefix: "abc"
// becomes 10 characters. The mark comes first, so code that looks for it need only test the first
// character.
std::wstring addDevPrefix(const std::wstring& text)
{
    return std::wstring(1, L'\xE000') + L"(dev) " + text;
}

} // namespace kvo::base
