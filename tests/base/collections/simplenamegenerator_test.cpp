/*
 * Tests how a wanted name is turned into a free one. The generator splits a trailing number from
 * the text, then counts up until the result is not taken in a registered name space, ignoring
 * letter case. Name spaces are arrays whose entry ids are the taken names, and a prefix read from
 * the stored form stands in for missing text.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/collections/simplenamegenerator.h"

#include <gtest/gtest.h>

#include <string>

using namespace kvo::base;

namespace {

// Only the ids count as names, so each entry has the value 0.
SmartItem<Array> namesOf(std::initializer_list<const wchar_t*> names)
{
    SmartItem<Array> array(new Array);
    for (const wchar_t* name : names)
        array->addInt(name, 0, kvo::Iid::none());
    return array;
}

SmartItem<SimpleNameGenerator> generatorWithPrefix(const std::wstring& prefix)
{
    SmartItem<Array> stored(new Array);
    stored->addWString(L"Prefix", prefix, kvo::Iid::none());
    SmartItem<SimpleNameGenerator> generator(new SimpleNameGenerator);
    generator->fromArray(*stored, false);
    return generator;
}

} // namespace

TEST(SimpleNameGenerator, CountsPastTakenNamesIgnoringLetterCase)
{
    const SmartItem<Array> names = namesOf({L"Probe", L"Probe 1", L"probe 2", L"Tool7"});
    SimpleNameGenerator generator;
    generator.registerNameSpace(names.get());
    // For "Probe" the candidates 1 and 2 are taken, the second only by ignoring case, so 3 is
    // returned. "Tool007" is read as 7 and loses its zeros; Tool7 is taken, which gives Tool8.
    // "Tool " already ends in a space and gets no second one.
    const struct { const wchar_t* wanted; const wchar_t* generated; } cases[] = {
        {L"Probe", L"Probe 3"},
        {L"Probe 1", L"Probe 3"},
        {L"Tool7", L"Tool8"},
        {L"", L"1"},
        {L"Tool99999999999", L"Tool99999999999 1"},   // too long to count: the whole name is the text
        {L"Tool007", L"Tool8"},
        {L"Tool ", L"Tool 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(generator.generateName(c.wanted, 2), c.generated) << c.wanted;
}

TEST(SimpleNameGenerator, KeepsTheWantedNumberAsFirstCandidateAndAppendsOneWithoutDigits)
{
    SimpleNameGenerator generator;
    // Nothing is registered, so the wanted number 7 is free and the name comes back unchanged.
    EXPECT_EQ(generator.generateName(L"Tool7", 2), L"Tool7");
    EXPECT_EQ(generator.generateName(L"Probe", 2), L"Probe 1");
    EXPECT_EQ(generator.generateName(L"Tool7", 0), L"Tool1");   // mode 0 always counts from 1
    // Modes 1 and 3 generate nothing and return an empty name.
    EXPECT_EQ(generator.generateName(L"Tool7", 1), L"");
    EXPECT_EQ(generator.generateName(L"Tool7", 3), L"");
}

TEST(SimpleNameGenerator, UsesThePrefixForNamesWithoutText)
{
    const SmartItem<Array> names = namesOf({L"Probe 1"});
    SmartItem<SimpleNameGenerator> generator = generatorWithPrefix(L"Probe ");
    generator->registerNameSpace(names.get());
    EXPECT_EQ(generator->generateName(L"", 2), L"Probe 2");
    // A name of digits alone has no text, so the prefix goes before its number: "Probe " and 5.
    EXPECT_EQ(generator->generateName(L"5", 2), L"Probe 5");
}

TEST(SimpleNameGenerator, ExactLookupIsCaseSensitiveAndTheOtherIsNot)
{
    const SmartItem<Array> names = namesOf({L"PROBE 1"});
    SimpleNameGenerator generator;
    generator.registerNameSpace(names.get());
    EXPECT_FALSE(generator.isNameUsed(L"Probe 1", true));
    EXPECT_TRUE(generator.isNameUsed(L"Probe 1", false));
    EXPECT_TRUE(generator.isNameUsed(L"PROBE 1", true));
    // Generating ignores case, so "PROBE 1" blocks "Probe 1" and the count goes on to 2.
    EXPECT_EQ(generator.generateName(L"Probe", 2), L"Probe 2");
}

TEST(SimpleNameGenerator, ADestroyedNameSpaceNoLongerBlocksNames)
{
    SimpleNameGenerator generator;
    const SmartItem<Array> kept = namesOf({L"Probe 2"});
    {
        const SmartItem<Array> gone = namesOf({L"Probe 1"});
        generator.registerNameSpace(gone.get());
        generator.registerNameSpace(kept.get());
        // Both arrays are alive here, so 1 and 2 are taken. After the block only "Probe 2" is
        // left, which frees 1 again.
        EXPECT_EQ(generator.generateName(L"Probe", 2), L"Probe 3");
    }
    EXPECT_EQ(generator.generateName(L"Probe", 2), L"Probe 1");
    EXPECT_TRUE(generator.isNameUsed(L"probe 2", false));
}

TEST(SimpleNameGenerator, StoredFormHoldsOnlyThePrefixAndACloneHasNoNameSpace)
{
    SmartItem<SimpleNameGenerator> generator = generatorWithPrefix(L"Bar ");
    const SmartItem<Array> names = namesOf({L"Bar 1"});
    generator->registerNameSpace(names.get());
    const SmartItem<Array> stored = generator->toArray();
    EXPECT_EQ(stored->getWString(L"Prefix"), L"Bar ");
    EXPECT_EQ(stored->getStorableUid(), 0x2003Bu);

    const SmartItem<Storable> clone = generator->clone();
    auto* copy = dynamic_cast<SimpleNameGenerator*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPrefix(), L"Bar ");
    // The clone has the prefix but no name space, so "Bar 1" is free for it while the original has
    // to go on to "Bar 2".
    EXPECT_EQ(copy->generateName(L"", 2), L"Bar 1");
    EXPECT_EQ(generator->generateName(L"", 2), L"Bar 2");
}
