// kvo/base/collections/simplenamegenerator.cpp
#include "kvo/base/collections/simplenamegenerator.h"

#include "kvo/base/array/array.h"
#include "kvo/base/uid.h"
#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

// The copy starts with no name spaces. Until some are registered, isNameUsed() finds nothing and
// generateName() returns its first candidate.
SimpleNameGenerator::SimpleNameGenerator(const SimpleNameGenerator& source) : Storable(source), m_prefix(source.m_prefix)
{
}

uint32_t SimpleNameGenerator::getUid() const
{
    return Uid::SimpleNameGenerator;
}

bool SimpleNameGenerator::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::SimpleNameGenerator || Storable::isSubclassOf(uid);
}

std::wstring SimpleNameGenerator::getClassName() const
{
    return L"SimpleNameGenerator";
}

SmartItem<Storable> SimpleNameGenerator::createClone() const
{
    return SmartItem<Storable>(new SimpleNameGenerator(*this));
}

const std::wstring& SimpleNameGenerator::keyPrefix()
{
    static const std::wstring key(L"Prefix");
    return key;
}

void SimpleNameGenerator::fillArray(Array& array)
{
    array.addWString(keyPrefix(), m_prefix, kvo::Iid::none());
}

void SimpleNameGenerator::fromArray(const Array& array, bool)
{
    m_prefix = const_cast<Array&>(array).getWString(keyPrefix());
}

void SimpleNameGenerator::registerNameSpace(Array* array)
{
    m_nameSpaces.emplace_back(array);
}

// The exact lookup asks each Array directly. The other one compares lower-case forms entry by
// entry, so "PEN 1" is taken if "pen 1" exists; entries without an identifier are skipped.
bool SimpleNameGenerator::isNameUsed(const std::wstring& name, bool exactLookup)
{
    bool found = false;
    const std::wstring folded = exactLookup ? std::wstring() : StringConverter::toLower(name);
    for (auto it = m_nameSpaces.begin(); it != m_nameSpaces.end();) {
        // The strong reference keeps the Array alive while its identifiers are read.
        const SmartItem<Array> array = it->lock();
        if (!array) {
            it = m_nameSpaces.erase(it);
            continue;
        }
        ++it;
        if (found)
            continue;   // the walk goes on only to drop dead entries
        if (exactLookup) {
            found = array->contains(name);
            continue;
        }
        const unsigned n = array->getSize();
        for (unsigned i = 0; i < n && !found; ++i)
            found = array->hasId(i) && StringConverter::toLower(array->getId(i)) == folded;
    }
    return found;
}

// Splits off the trailing digits and counts from there. "Pen 7" in mode 2 tries "Pen 7", then "Pen
// 8"; in mode 0 it starts at "Pen 1". "Pen" gets a blank and gives "Pen 1", while "Pen7" keeps its
// text "Pen" without one.
std::wstring SimpleNameGenerator::generateName(const std::wstring& wantedName, int mode)
{
    size_t digits = wantedName.size();
    while (digits > 0 && wantedName[digits - 1] >= L'0' && wantedName[digits - 1] <= L'9')
        --digits;
    std::wstring base = wantedName.substr(0, digits);
    const std::wstring number = wantedName.substr(digits);
    uint32_t n = 1;
    if (!number.empty()) {
        try {
            n = StringConverter::wstringToUInt(number);
        } catch (const kvo::Exception& failure) {
            // Only the overflow reported by this very conversion is handled; other failures go on
            // to the caller.
            if (failure.getMessage() != &kvo::msg::NumberIsTooBig || failure.getFunction() != &kvo::FNC_wstringToUInt)
                throw;
            // Too long to count: the whole name is the text and counting starts behind it.
            base = wantedName;
            if (base.back() != L' ')
                base += L' ';
            n = 1;
        }
    } else if (!base.empty() && base.back() != L' ') {
        base += L' ';
    }
    // Reached with an empty wanted name or one made only of digits. The prefix is used as it
    // stands, with no blank added.
    if (base.empty())
        base = m_prefix;
    if (mode != 0 && mode != 2)
        return std::wstring();
    if (mode == 0)
        n = 1;
    std::wstring candidate;
    // The starting number itself is tried first, so a wanted name that is still free can come back
    // unchanged in mode 2.
    do {
        candidate = base + std::to_wstring(n);
        ++n;
    } while (isNameUsed(candidate, false));
    return candidate;
}

} // namespace kvo::base
