/*
 * Checks the lookup of quantity names by id and the registry that hands out one shared Quantity
 * object per id. Names are limited to ids 0 to 13, while the registry also accepts other ids and
 * fails only when their name is asked for. The registry is shared by the whole process, so the
 * tests compare object identity and do not expect it to start empty.
 */
#include "kvo/base/units/quantity.h"

#include "kvo/base/exitfunctions.h"

#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using kvo::base::Quantity;
using kvo::base::SmartItem;

namespace {

// The base-catalogue message number of the exception that call throws, -1 for none.
template <typename Call>
int thrownMessage(Call call)
{
    // Exceptions of other types are not caught and fail the test. An exception with no message, or
    // with one from another catalogue, gives 0, so it cannot be mistaken for "nothing thrown".
    try {
        call();
    } catch (const kvo::Exception& e) {
        if (!e.getMessage() || !e.getMessage()->ns || e.getMessage()->ns->id != 2)
            return 0;
        return e.getMessage()->number;
    }
    return -1;
}

} // namespace

TEST(Quantity, NamesOfTheFourteenIds)
{
    const struct { short id; const wchar_t* name; } cases[] = {
        {0, L"Unknown"}, {1, L"Length"}, {4, L"Electric Current"},
        {5, L"Thermodynamic Temperature"}, {8, L"Positive Length"}, {9, L"Angle"},
        {12, L"Multiplier"}, {13, L"Counter"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Quantity::getName(c.id), c.name) << c.id;
}

TEST(Quantity, UnknownIdThrowsInvalidQuantityIdentifier)
{
    // 14 is the first id past the last name and -1 the last one below the first; the others lie
    // far outside on both sides.
    for (short id : {short(14), short(-1), short(200), short(-32768)})
        EXPECT_EQ(thrownMessage([id] { Quantity::getName(id); }), 35) << id;
}

TEST(Quantity, InvalidQuantityMessageText)
{
    try {
        Quantity::getName(14);
        // Without this line a call that returned normally would skip the checks in the handler and
        // pass.
        FAIL() << "no exception";
    } catch (const kvo::Exception& e) {
        EXPECT_EQ(std::wstring(e.getMessage()->text), L"Invalid quantity identifier.");
        EXPECT_STREQ(e.getFile(), "kvo/base/quantity");
        EXPECT_STREQ(e.getFunction()->name, "FNC_getName");
        EXPECT_STREQ(e.getClass()->name, "CLS_Quantity");
    }
}

TEST(Quantity, GetSharesOneObjectPerId)
{
    SmartItem<Quantity> first = Quantity::get(5);
    SmartItem<Quantity> second = Quantity::get(5);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->getId(), 5);
    EXPECT_EQ(first->getName(), L"Thermodynamic Temperature");
    EXPECT_NE(Quantity::get(1).get(), first.get());
}

TEST(Quantity, UnknownIdIsRegisteredButHasNoName)
{
    SmartItem<Quantity> quantity = Quantity::get(200);
    EXPECT_EQ(quantity->getId(), 200);
    EXPECT_EQ(Quantity::get(200).get(), quantity.get());
    EXPECT_EQ(thrownMessage([&] { quantity->getName(); }), 35);
}

TEST(Quantity, CleanUpStartsANewRegistryAndKeepsHeldObjects)
{
    // Holding the old object keeps its address in use, so the different pointer below proves that
    // a new object was made.
    SmartItem<Quantity> before = Quantity::get(1);
    Quantity::cleanUpRegistry();
    SmartItem<Quantity> after = Quantity::get(1);
    EXPECT_NE(before.get(), after.get());
    EXPECT_EQ(before->getName(), L"Length"); // the old object lives while it is held
    EXPECT_EQ(Quantity::get(1).get(), after.get());
    Quantity::cleanUpRegistry(); // a second clean-up and one without registry do nothing harmful
    Quantity::cleanUpRegistry();
}

TEST(Quantity, RegistryRegistersItsCleanUp)
{
    // Ensures that the registry exists before the list of exit functions is read.
    Quantity::get(3);
    const std::vector<kvo::base::ExitFunction> functions = kvo::base::getExitFunctions();
    EXPECT_NE(std::find(functions.begin(), functions.end(), &Quantity::cleanUpRegistry),
              functions.end());
}
