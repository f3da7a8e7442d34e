/*
 * Checks the checked casts on pointers, smart pointers and references, and then the owning
 * pointers. A cast to the wrong type must end in a FatalException whose comment describes the
 * failed cast, so the tests catch it and look into its parts. The smart pointer cases also follow
 * the reference count, which shows a lost or surplus reference. Empty owning pointers must throw
 * on access.
 */
#include <gtest/gtest.h>

#include "kvo/autopointer.h"
#include "kvo/autopointerarray.h"
#include "kvo/base/smartitem.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/messages.h"

namespace {

// Dog and Cat are siblings under this class, so an Animal pointer to a Cat compiles as the source
// of a cast to Dog and fails at run time.
class Animal : public kvo::base::SmartBody
{
};
class Dog : public Animal
{
};
class Cat : public Animal
{
};

} // namespace

TEST(CastPointer, NullStaysNullAndAWrongTypeIsFatal)
{
    Animal* none = nullptr;
    EXPECT_EQ(kvo::Cast::dynamicPointerCast<Dog>(none), nullptr);
    Cat cat;
    Animal* animal = &cat;
    try {
        kvo::Cast::dynamicPointerCast<Dog>(animal);
        FAIL() << "wrong cast accepted";
    } catch (const kvo::FatalException& error) {
        // Messages and functions are compared by address: the exception must point to the very
        // catalogue entry, not to one with equal text.
        EXPECT_EQ(error.getMessage(), &kvo::msg::InternalError);
        EXPECT_EQ(error.getFunction(), &kvo::FNC_throwFatalExceptionForInvalidDynamicPointerCast);
        EXPECT_STREQ(error.getFile(), "kvo/cast");
        const std::wstring& comment = error.getComment();
        EXPECT_EQ(comment.rfind(L"Pointer downcast failed:\nPointer to object = ", 0), 0u) << comment;
        EXPECT_NE(comment.find(L"Target pointer type = "), std::wstring::npos);
        EXPECT_NE(comment.find(L"Dog"), std::wstring::npos);
    }
}

TEST(CastPointer, PointerTextHasAllSixteenDigits)
{
    Cat cat;
    Animal* animal = &cat;
    try {
        // The cast kind changes just the wording here: "sidecast" in place of "downcast".
        kvo::Cast::dynamicPointerCast<Dog>(animal, kvo::Cast::Side);
        FAIL();
    } catch (const kvo::FatalException& error) {
        const std::wstring& comment = error.getComment();
        EXPECT_EQ(comment.rfind(L"Pointer sidecast failed:", 0), 0u);
        // The address stands between the first "= " and the next full stop. Sixteen is the width
        // of a 64-bit address in hex, so leading zeros must be kept.
        const size_t start = comment.find(L"= ") + 2;
        const std::wstring digits = comment.substr(start, comment.find(L'.', start) - start);
        EXPECT_EQ(digits.size(), 16u) << digits;
    }
}

TEST(CastSmartPointer, MovesTheReferenceOrFailsWithoutLeaking)
{
    kvo::base::SmartItem<Animal> animal(new Dog());
    kvo::base::SmartItem<Dog> dog = kvo::Cast::dynamicPointerCast<Dog>(std::move(animal));
    EXPECT_TRUE(animal.isNull());
    ASSERT_FALSE(dog.isNull());
    // A count of 1 with an empty source shows that the reference moved over and was not shared.
    EXPECT_EQ(dog->getCount(), 1u);
    kvo::base::SmartItem<Animal> cat(new Cat());
    // The source is passed as an lvalue and keeps its object. Any reference taken during the
    // failed cast must be given back, or the count would stay at 2.
    EXPECT_THROW(kvo::Cast::dynamicPointerCast<Dog>(cat), kvo::FatalException);
    EXPECT_EQ(cat->getCount(), 1u);
}

TEST(CastReference, BadCastBecomesFatal)
{
    Cat cat;
    Animal& animal = cat;
    try {
        kvo::Cast::dynamicReferenceCast<Dog>(animal);
        FAIL();
    } catch (const kvo::FatalException& error) {
        EXPECT_EQ(error.getComment().rfind(L"Reference downcast failed:\nbad_cast exception: ", 0), 0u);
    }
}

TEST(AutoPointer, EmptyDereferenceIsFatalAndResetDeletes)
{
    kvo::AutoPointer<std::wstring> empty;
    try {
        empty->size();
        FAIL();
    } catch (const kvo::FatalException& error) {
        EXPECT_EQ(error.getMessage(), &kvo::msg::TheBodyOfTheAutoPointerIsNotValid);
        EXPECT_STREQ(error.getFile(), "kvo/autopointer");
    }
    kvo::AutoPointer<std::wstring> text(new std::wstring(L"a"));
    // Deleting the old object before comparing the pointers would leave text pointing to freed
    // memory.
    text.reset(text.get()); // the same object stays
    EXPECT_EQ(*text, L"a");
    text.reset(new std::wstring(L"b"));
    EXPECT_EQ(*text, L"b");
    kvo::AutoPointerArray<int> numbers;
    EXPECT_THROW(numbers[0], kvo::FatalException);
}
