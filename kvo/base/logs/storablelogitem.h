// kvo/base/logs/storablelogitem.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/arraysupport.h"
#include "kvo/logarguments.h"
#include "kvo/logitem.h"

#include <memory>
#include <string>

namespace kvo::base {

class Array;

// Message arguments that own their texts in an Array and are stored with it.
class StorableLogArguments : public kvo::LogArgumentsBase, public ArraySupport
{
public:
    // A new empty Array.
    StorableLogArguments();
    // A deep copy of the other's Array.
    StorableLogArguments(const StorableLogArguments& other);
    // The texts of any arguments, in order.
    explicit StorableLogArguments(const kvo::LogArgumentsBase& other);
    StorableLogArguments& operator=(const StorableLogArguments&) = delete;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    StorableLogArguments* createClone() const override;

    int getCount() const override;
    std::wstring getArgument(int index) const override;

    // Stamped with the class uid.
    SmartItem<Array> toArray() override;
    void fillArray(Array& array) override;
    // Takes a deep copy of the stored Array.
    void fromArray(const Array& array, bool notify) override;

private:
    SmartItem<Array> m_array;
};

// The stored form of any log item: it owns copies of its message, names and file, so it can be
// written into an Array and read back in another process.
class StorableLogItem : public kvo::LogItemBase, public ArraySupport
{
public:
    // Causes below this depth are not read: a damaged file must not build a chain that later
    // copies and deletes cannot walk.
    static constexpr unsigned MaximumCauseDepth = 256;

    // No arguments, line 0, company 0, type Error, no data, importance 50, no texts.
    StorableLogItem();
    StorableLogItem(const StorableLogItem& other);
    ~StorableLogItem() override;
    // The base fields as LogItemBase assigns them, then copies of the item's descriptors.
    StorableLogItem& operator=(const kvo::LogItemBase& item);
    StorableLogItem& operator=(const StorableLogItem& item);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    StorableLogItem* createClone() const override;

    const kvo::LogMessage* getMessage() const override { return m_message.get(); }
    const kvo::LogName* getFunction() const override { return m_function.get(); }
    const kvo::LogName* getClass() const override { return m_class.get(); }
    const kvo::LogNamespace* getNamespace() const override { return m_namespace.get(); }
    const char* getFile() const override { return m_file.empty() ? nullptr : m_file.c_str(); }

    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    // The stored form of any log item, its causes included.
    static void storeItem(const kvo::LogItemBase& item, Array& array);

private:
    struct Texts;

    void assignTexts(const Texts& texts);
    // Reads one level of the stored form; the cause (read before) is taken over.
    void readLevel(const Array& array, std::unique_ptr<kvo::LogItemBase> cause);

    std::wstring m_reasonText;
    std::unique_ptr<kvo::LogMessage> m_message;
    std::string m_functionText;
    std::unique_ptr<kvo::LogName> m_function;
    std::string m_classText;
    std::unique_ptr<kvo::LogName> m_class;
    std::string m_namespaceText;
    std::unique_ptr<kvo::LogNamespace> m_namespace;
    std::string m_file;
};

// U+E000, "(dev) ", then the text: the framework's developer-only log texts.
std::wstring addDevPrefix(const std::wstring& text);

} // namespace kvo::base
