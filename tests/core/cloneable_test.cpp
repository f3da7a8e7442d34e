/*
 * Checks that clone verifies what a class's createClone returns, and that uid, class name and
 * membership behave as the base classes promise. Shape is the correct case; the classes derived
 * from it each break cloning in another way. expectCloneRefused runs clone on one of them and
 * checks the full content of the exception.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kvo/cloneable.h"
#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/uid.h"

namespace {

class Shape : public kvo::Cloneable
{
public:
    uint32_t getUid() const override { return 0x20013; }
    // Each class answers for its own uid and passes other uids to its base, so membership climbs
    // the chain until a class accepts it.
    bool isSubclassOf(uint32_t uid) const override { return uid == 0x20013 || Cloneable::isSubclassOf(uid); }
    std::wstring getClassName() const override { return Identifiable::getClassName(); }
    Shape* createClone() const override { return new Shape(*this); }
};

// Forgot its own createClone: the copy comes back as a Shape.
class Circle : public Shape
{
public:
    // The inherited createClone makes a Shape with uid 0x20013, which differs from the 0x20014
    // reported here.
    uint32_t getUid() const override { return 0x20014; }
};

// Reports the right uid but makes the wrong type.
class Square : public Shape
{
public:
    // Square inherits uid 0x20013 and so does the Shape made here. Comparing uids cannot expose
    // this copy; the dynamic type has to be compared too.
    Shape* createClone() const override { return new Shape(); }
};

class Nothing : public Shape
{
public:
    Shape* createClone() const override { return nullptr; }
};

void expectCloneRefused(const kvo::Cloneable& object)
{
    try {
        // The delete frees the copy if clone wrongly accepts it; when clone throws, there is
        // nothing to free at this point.
        delete object.clone();
        FAIL() << "clone accepted a wrong copy";
    } catch (const kvo::Exception& error) {
        EXPECT_EQ(error.getMessage(), &kvo::msg::CloneFunctionIsNotImplementedCorrectly);
        EXPECT_EQ(error.getFunction(), &kvo::FNC_clone);
        EXPECT_EQ(error.getClass(), &kvo::CLS_Cloneable);
        EXPECT_STREQ(error.getFile(), "kvo/cloneable");
        EXPECT_EQ(error.getType(), kvo::LogType::Error);
        EXPECT_EQ(error.getImportance(), kvo::LogImportance::Normal);
        EXPECT_EQ(error.getArguments(), nullptr);
    }
}

} // namespace

TEST(CloneableClone, KeepsClassUidAndDynamicType)
{
    const Shape shape;
    std::unique_ptr<kvo::Cloneable> copy(shape.clone());
    EXPECT_EQ(copy->getUid(), shape.getUid());
    EXPECT_NE(dynamic_cast<Shape*>(copy.get()), nullptr);
}

// The sanitizers catch a leak of the refused copy.
TEST(CloneableClone, RefusesAndDeletesAWrongCopy)
{
    expectCloneRefused(Circle());
    expectCloneRefused(Square());
    expectCloneRefused(Nothing());
}

TEST(Identifiable, DefaultClassNameShowsTheSignedDecimalUid)
{
    // 0x20013 is 2 * 65536 + 19 = 131091.
    EXPECT_EQ(Shape().getClassName(), L"Identifiable (Uid=131091)");
}

TEST(Identifiable, MembershipFollowsTheBaseChain)
{
    const Shape shape;
    EXPECT_TRUE(shape.isSubclassOf(0x20013));
    EXPECT_TRUE(shape.isSubclassOf(kvo::Uid::Cloneable));
    EXPECT_FALSE(shape.isSubclassOf(kvo::Uid::LogItem));
}
