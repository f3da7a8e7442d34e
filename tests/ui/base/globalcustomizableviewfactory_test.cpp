/*
 * Checks how a view is made for a customizable object through a factory registered for the
 * object's namespace, and how a view keeps its sources. The registry is shared by the whole
 * process, so a test that needs a factory holds it in a scoped object and leaves the registry
 * empty for the next one. Each lookup failure is tried twice: with false as the second argument of
 * make the answer is a null view, with true it is an exception.
 */
#include "kvo/base/settings/structured.h"
#include "kvo/exception.h"
#include "kvo/ui/base/customizableview.h"
#include "kvo/ui/base/globalcustomizableviewfactory.h"
#include "kvo/ui/base/messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using kvo::base::SmartItem;
using kvo::ui::base::CustomizableView;
using kvo::ui::base::GlobalCustomizableViewFactory;

namespace {

// The base library's namespace: Structured has class uid 0x20035.
constexpr int BaseNamespace = 2;

// The customizable becomes source 0, which lets a test prove through getArray(0) that the view was
// made for that very object.
SmartItem<CustomizableView> makeView(kvo::base::Customizable& customizable)
{
    SmartItem<CustomizableView> view(new CustomizableView);
    view->addSource(customizable);
    return view;
}

// A factory that is present but yields no view, which make has to tell apart from a namespace with
// no factory at all.
SmartItem<CustomizableView> makeNothing(kvo::base::Customizable&)
{
    return nullptr;
}

// Registers a factory for the base namespace while it lives.
class Registered
{
public:
    // Registration is refused while the namespace has a factory, so two of these objects must not
    // be alive at the same time.
    explicit Registered(GlobalCustomizableViewFactory::Factory factory)
    {
        GlobalCustomizableViewFactory::registerFactory(BaseNamespace, factory);
    }
    ~Registered() { GlobalCustomizableViewFactory::unregisterFactory(BaseNamespace); }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;
};

// The exception make throws, or none.
std::unique_ptr<kvo::Exception> failureOf(kvo::base::Customizable& customizable)
{
    try {
        GlobalCustomizableViewFactory::make(customizable, true);
    } catch (const kvo::Exception& exception) {
        // The exception is copied to the heap because the caught one ends with the handler, while
        // the caller still reads its message and text.
        return std::make_unique<kvo::Exception>(exception);
    }
    return nullptr;
}

} // namespace

TEST(GlobalCustomizableViewFactory, NamespaceWithoutFactoryGivesNoViewOrMessage4)
{
    SmartItem<kvo::base::Structured> record(new kvo::base::Structured);
    // The part of the uid above its low 16 bits is the namespace: 0x20035 >> 16 is 2, the number
    // the message text below names.
    ASSERT_EQ(record->getUid(), 0x20035u);
    EXPECT_TRUE(GlobalCustomizableViewFactory::make(*record, false).isNull());

    const auto failure = failureOf(*record);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->getMessage(), &kvo::ui::base::msg::CustomizableViewFactoryNotRegistered);
    EXPECT_EQ(failure->getMessage()->number, 4);
    EXPECT_EQ(failure->getMessage()->ns->id, 160);
    EXPECT_NE(failure->getText().find(L"namespace ID 2 has not been registered."), std::wstring::npos)
        << std::string(failure->getText().begin(), failure->getText().end());
    EXPECT_EQ(std::wstring(failure->getFileText()), L"kvo/ui/base/globalcustomizableviewfactory");
}

TEST(GlobalCustomizableViewFactory, FactoryWithoutViewGivesNullOrMessage3WithTheFullUid)
{
    Registered registered(&makeNothing);
    SmartItem<kvo::base::Structured> record(new kvo::base::Structured);
    EXPECT_TRUE(GlobalCustomizableViewFactory::make(*record, false).isNull());

    const auto failure = failureOf(*record);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->getMessage(), &kvo::ui::base::msg::UnableToMakeACustomizableView);
    // The text holds the uid in decimal, 131125 for 0x20035, and not just the namespace 2.
    EXPECT_NE(failure->getText().find(std::to_wstring(0x20035)), std::wstring::npos);
}

TEST(GlobalCustomizableViewFactory, RegisteredFactoryMakesTheViewOfItsNamespace)
{
    Registered registered(&makeView);
    SmartItem<kvo::base::Structured> record(new kvo::base::Structured);
    SmartItem<CustomizableView> view = GlobalCustomizableViewFactory::make(*record, true);
    ASSERT_TRUE(view.isValid());
    EXPECT_EQ(view->getUid(), 0xA00003u);
    EXPECT_TRUE(view->isSubclassOf(0xA00003));
    EXPECT_TRUE(view->isSubclassOf(0x20018)) << "an Array";
    EXPECT_EQ(view->getArray(0).get(), record.get());
}

TEST(GlobalCustomizableViewFactory, SecondFactoryForANamespaceIsRefused)
{
    Registered registered(&makeView);
    try {
        GlobalCustomizableViewFactory::registerFactory(BaseNamespace, &makeNothing);
        FAIL() << "no exception";
    } catch (const kvo::Exception& exception) {
        EXPECT_EQ(exception.getMessage(), &kvo::ui::base::msg::CustomizableViewFactoryAlreadyRegistered);
    }
    SmartItem<kvo::base::Structured> record(new kvo::base::Structured);
    // makeNothing would give a null view here, so a valid one proves that the refused call did not
    // replace makeView.
    EXPECT_TRUE(GlobalCustomizableViewFactory::make(*record, false).isValid()) << "the first one stays";
}

TEST(CustomizableView, SourceThatWasDeletedIsNull)
{
    SmartItem<CustomizableView> view(new CustomizableView);
    SmartItem<kvo::base::Array> kept(new kvo::base::Array);
    {
        SmartItem<kvo::base::Array> dropped(new kvo::base::Array);
        EXPECT_EQ(view->addSource(*dropped), 0);
        EXPECT_EQ(view->addSource(*kept), 1);
        EXPECT_EQ(view->getArray(0).get(), dropped.get());
    }
    // The block's end released the only owner of dropped, so the view does not keep its sources
    // alive. The slot stays and reads as null, and kept is still found at index 1.
    EXPECT_TRUE(view->getArray(0).isNull());
    EXPECT_EQ(view->getArray(1).get(), kept.get());
}

TEST(CustomizableView, MissingSourceIsABrokenInvariant)
{
    SmartItem<CustomizableView> view(new CustomizableView);
    // An index that was never added is a fatal error, unlike the null given for a source that has
    // since been deleted.
    EXPECT_THROW(view->getArray(0), kvo::FatalException);
    EXPECT_THROW(view->getArray(-1), kvo::FatalException);
}
