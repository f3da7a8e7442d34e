// kvo/base/collections/simplenamegenerator.h
#pragma once

#include "kvo/base/storage/storable.h"
#include "kvo/base/weakpointer.h"

#include <string>
#include <vector>

namespace kvo::base {

// Makes free element names by counting: keeps the text of the wanted name and puts a number
// behind it until no registered Array uses the candidate, letter case ignored.
class SimpleNameGenerator : public Storable
{
public:
    SimpleNameGenerator() = default;
    // Copies the prefix; the copy's owner registers its name spaces again.
    SimpleNameGenerator(const SimpleNameGenerator& source);
    SimpleNameGenerator& operator=(const SimpleNameGenerator&) = delete;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Storable> createClone() const override;
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    const std::wstring& getPrefix() const { return m_prefix; }
    // The Array is observed, not kept alive.
    void registerNameSpace(Array* array);
    // Drops name spaces whose Array has gone.
    bool isNameUsed(const std::wstring& name, bool exactLookup);
    // Mode 0 counts from 1, mode 2 from the wanted name's own number; other modes give "".
    std::wstring generateName(const std::wstring& wantedName, int mode);

    static const std::wstring& keyPrefix();

private:
    std::wstring m_prefix;
    std::vector<WeakPointer<Array>> m_nameSpaces;
};

} // namespace kvo::base
