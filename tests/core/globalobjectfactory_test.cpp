/*
 * Checks how a uid leads to an object. The upper 16 bits of the uid select a library factory and
 * the lower 16 bits the object within that library; the test registers makeGadget for library 160
 * and asks for known and unknown uids. Missing objects give null or an exception depending on the
 * second argument of make, while an invalid library number throws either way. Registrations stay
 * in place for the rest of the process.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kvo/exception.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/messages.h"
#include "kvo/notranslate.h"

using kvo::GlobalObjectFactory;

namespace {

// Library 160 is not registered by anything else in the tests.
constexpr uint32_t KnownUid = 160u << 16 | 3;

class Gadget : public kvo::Identifiable
{
public:
    uint32_t getUid() const override { return KnownUid; }
    bool isSubclassOf(uint32_t uid) const override { return uid == KnownUid; }
};

// Null tells the global factory that this library has no such object. A new Gadget belongs to the
// caller.
kvo::Identifiable* makeGadget(uint32_t uid) { return uid == KnownUid ? new Gadget() : nullptr; }

std::vector<std::wstring> argumentsOf(const kvo::Exception& error)
{
    std::vector<std::wstring> texts;
    // getArguments is null for an exception without arguments; the result is then an empty list.
    for (int i = 0; error.getArguments() && i < error.getArguments()->getCount(); ++i)
        texts.push_back(error.getArguments()->getArgument(i));
    return texts;
}

// Exception arguments carry a marker against translation, so expected values must be built with it
// as well.
std::wstring marked(const std::wstring& text) { return kvo::toNoTranslateText(text); }

} // namespace

TEST(GlobalObjectFactory, MakesObjectsThroughTheRegisteredLibraryFactory)
{
    GlobalObjectFactory::registerPredefinedFactory(&makeGadget, 160);
    std::unique_ptr<kvo::Identifiable> object(GlobalObjectFactory::make(KnownUid, true));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getUid(), KnownUid);
    // Two ways to be missing: the library 160 factory returns null for number 4, and this file
    // registers nothing for library 159.
    EXPECT_EQ(GlobalObjectFactory::make(160u << 16 | 4, false), nullptr);
    EXPECT_EQ(GlobalObjectFactory::make(159u << 16 | 4, false), nullptr);
}

TEST(GlobalObjectFactory, UnknownUidIsAnInternalErrorWithFourArguments)
{
    // Registering again is allowed and makes this test independent of whether the previous one
    // ran.
    GlobalObjectFactory::registerPredefinedFactory(&makeGadget, 160);
    try {
        GlobalObjectFactory::make(160u << 16 | 0x2A, true);
        FAIL() << "unknown uid made";
    } catch (const kvo::Exception& error) {
        EXPECT_EQ(error.getMessage(), &kvo::msg::UnableToMakeTheSpecifiedObject);
        EXPECT_EQ(error.getType(), kvo::LogType::InternalError);
        EXPECT_EQ(error.getFunction(), &kvo::FNC_make);
        EXPECT_EQ(error.getClass(), &kvo::CLS_GlobalObjectFactory);
        EXPECT_STREQ(error.getFile(), "kvo/globalobjectfactory");
        // The uid is 160 * 65536 + 42 = 10485802. The arguments are that number in decimal, the
        // same in eight hex digits, the text kvo::ui::base and the lower 16 bits.
        const std::vector<std::wstring> expected = {marked(L"10485802"), marked(L"00A0002A"),
                                                    marked(L"kvo::ui::base"), marked(L"42")};
        EXPECT_EQ(argumentsOf(error), expected);
    }
}

TEST(GlobalObjectFactory, InvalidFactoryIdsAreRefusedEvenWithoutThrowIfMissing)
{
    // The library number is the uid shifted right by 16 bits: 0x00013 gives 0, and 0xFFFF0001
    // gives 65535. A signed shift would turn the last one into -1.
    const struct { uint32_t uid; int id; } cases[] = {{0x00013u, 0}, {171u << 16 | 1, 171}, {0xFFFF0001u, 65535}};
    for (const auto& c : cases) {
        try {
            GlobalObjectFactory::make(c.uid, false);
            FAIL() << c.uid;
        } catch (const kvo::Exception& error) {
            EXPECT_EQ(error.getMessage(), &kvo::msg::InvalidFactoryId);
            EXPECT_EQ(error.getType(), kvo::LogType::Error);
            EXPECT_EQ(error.getFunction(), &kvo::FNC_make);
            EXPECT_EQ(argumentsOf(error), std::vector<std::wstring>{marked(std::to_wstring(c.id))});
            // The placeholder is replaced as a whole, including its label after the bar, and the
            // marker of the argument is dropped.
            EXPECT_EQ(error.getArguments()->substitute(L"Invalid factory ID ([%1|Factory ID])."),
                      L"Invalid factory ID (" + std::to_wstring(c.id) + L").");
        }
    }
}

TEST(GlobalObjectFactory, RegistrationUnderAnInvalidIdIsRefused)
{
    try {
        GlobalObjectFactory::registerPredefinedFactory(&makeGadget, 171);
        FAIL();
    } catch (const kvo::Exception& error) {
        EXPECT_EQ(error.getMessage(), &kvo::msg::InvalidFactoryId);
        EXPECT_EQ(error.getFunction(), &kvo::FNC_registerPredefinedFactory);
    }
    EXPECT_THROW(GlobalObjectFactory::registerPredefinedFactory(&makeGadget, 0), kvo::Exception);
}
