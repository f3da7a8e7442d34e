/*
 * Checks how a detail panel is found by asking the registered factories in turn. Each fake factory
 * writes its number into the list behind asked() before it declines, makes a panel or throws, so a
 * test can tell who was asked, in what order and where the search stopped. Registration is shared
 * by the whole program, so a Factories object has to live across the call under test, and its
 * destructor keeps the fakes out of the next test. Element supplies the arguments of the request.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/boolparameter.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/loglocation.h"
#include "kvo/messages.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/views/detailpanel.h"
#include "kvo/ui/qt/views/globaldetailpanelprovider.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using kvo::ui::qt::DetailPanel;
using kvo::ui::qt::GlobalDetailPanelProvider;

namespace {

// A panel that remembers what it was given to show.
class FakePanel : public DetailPanel
{
public:
    FakePanel(QWidget* parent, int maker) : DetailPanel(parent), maker(maker) {}
    void setData(kvo::base::Array& values, kvo::base::Parameter& parameter) override
    {
        // Only the addresses are kept, which is enough to check that the very same objects arrive.
        shownValues = &values;
        shownParameter = &parameter;
    }

    // The number of the factory that made the panel, since two factories make panels of this same
    // type.
    int maker;
    kvo::base::Array* shownValues = nullptr;
    kvo::base::Parameter* shownParameter = nullptr;
};

// The factories a test asked, in order.
std::vector<int>& asked()
{
    static std::vector<int> list;
    return list;
}

DetailPanel* declines(QWidget*, kvo::base::Parameter&, kvo::base::Array&)
{
    asked().push_back(1);
    return nullptr;
}

DetailPanel* makesPanel(QWidget* parent, kvo::base::Parameter&, kvo::base::Array&)
{
    asked().push_back(2);
    return new FakePanel(parent, 2);
}

DetailPanel* alsoMakesPanel(QWidget* parent, kvo::base::Parameter&, kvo::base::Array&)
{
    asked().push_back(3);
    return new FakePanel(parent, 3);
}

DetailPanel* fails(QWidget*, kvo::base::Parameter&, kvo::base::Array&)
{
    // Noted before the throw, so that a failing factory shows up in the record as well.
    asked().push_back(4);
    throw kvo::makeException(kvo::msg::UnexpectedException, KVO_HERE(kvo::FNC_clone, kvo::CLS_Cloneable));
}

// Registers factories in order while it lives; starts a fresh record of the calls.
class Factories
{
public:
    Factories(std::initializer_list<GlobalDetailPanelProvider::Factory> factories) : m_factories(factories)
    {
        // Cleared before anything is registered, so the record holds only calls made during this
        // object's life.
        asked().clear();
        for (auto factory : m_factories)
            GlobalDetailPanelProvider::registerFactory(factory);
    }
    ~Factories()
    {
        // Goes through the full list even when a factory was listed twice or already taken out by
        // the test, so unregisterFactory has to accept one that is no longer registered.
        for (auto factory : m_factories)
            GlobalDetailPanelProvider::unregisterFactory(factory);
    }
    // The destructor of a copy would take the factories out while the original still counts on
    // them.
    Factories(const Factories&) = delete;
    Factories& operator=(const Factories&) = delete;

private:
    std::vector<GlobalDetailPanelProvider::Factory> m_factories;
};

struct Element
{
    kvo::base::SmartItem<kvo::base::Parameter> parameter{
        new kvo::base::BoolParameter(L"B", L"B", true, true, L"", L"", L"", L"off", L"on", false)};
    kvo::base::SmartItem<kvo::base::Array> values{new kvo::base::Array};
    // Declared last and so destroyed first: the panels made as its children go before the values
    // and the parameter they point to.
    QWidget parent;
};

// The exception getDetailPanel throws, or none.
std::unique_ptr<kvo::Exception> failureOf(Element& element)
{
    try {
        GlobalDetailPanelProvider::getDetailPanel(&element.parent, *element.parameter, *element.values);
    } catch (const kvo::Exception& exception) {
        // Copied because the caught exception ends with the handler, while the tests look at it
        // afterwards.
        return std::make_unique<kvo::Exception>(exception);
    }
    return nullptr;
}

} // namespace

TEST(GlobalDetailPanelProvider, WithoutAPanelTheAnswerIsNullOrMessage6)
{
    for (bool withDecliner : {false, true}) {
        // Both branches are temporaries that C++17 builds directly in `factories`, so the deleted
        // copy constructor is not needed.
        Factories factories = withDecliner ? Factories{&declines} : Factories{};
        Element element;
        EXPECT_EQ(GlobalDetailPanelProvider::tryGetDetailPanel(&element.parent, *element.parameter, *element.values),
                  nullptr);
        const auto failure = failureOf(element);
        ASSERT_NE(failure, nullptr);
        // Compares the address, so it has to be this very message object; the checks after it pin
        // its number, namespace and text.
        EXPECT_EQ(failure->getMessage(), &kvo::ui::qt::msg::DetailPanelCouldNotBeFound);
        EXPECT_EQ(failure->getMessage()->number, 6);
        EXPECT_EQ(failure->getMessage()->ns->id, 10);
        EXPECT_EQ(std::wstring(failure->getMessage()->text), L"The requested detail panel could not be found.");
    }
}

TEST(GlobalDetailPanelProvider, FirstPanelInListOrderIsShownWithTheElement)
{
    Factories factories{&declines, &makesPanel, &alsoMakesPanel};
    Element element;
    DetailPanel* panel =
        GlobalDetailPanelProvider::getDetailPanel(&element.parent, *element.parameter, *element.values);
    auto* fake = dynamic_cast<FakePanel*>(panel);
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->maker, 2);
    // The search stops at the first panel: 1 declines, 2 delivers, and 3 is never asked although
    // it would deliver too.
    EXPECT_EQ(asked(), (std::vector<int>{1, 2}));
    EXPECT_EQ(fake->parentWidget(), &element.parent);
    // The fake factories never call setData, so these pointers are set only if the provider hands
    // the element over itself.
    EXPECT_EQ(fake->shownValues, element.values.get());
    EXPECT_EQ(fake->shownParameter, element.parameter.get());
}

TEST(GlobalDetailPanelProvider, ThrowingFactoryHidesTheLaterOnes)
{
    Factories factories{&declines, &fails, &makesPanel};
    Element element;
    std::unique_ptr<kvo::Exception> failure;
    try {
        // Even the variant that answers null for a missing panel throws here: null means that
        // nobody offered one, not that a factory failed.
        GlobalDetailPanelProvider::tryGetDetailPanel(&element.parent, *element.parameter, *element.values);
    } catch (const kvo::Exception& exception) {
        failure = std::make_unique<kvo::Exception>(exception);
    }
    ASSERT_NE(failure, nullptr);
    // Factory 2 is missing from the record, so the search ends at the exception although a later
    // factory could have helped.
    EXPECT_EQ(asked(), (std::vector<int>{1, 4}));
    EXPECT_EQ(failure->getMessage(), &kvo::ui::qt::msg::DetailPanelCouldNotBeCreated);
    EXPECT_EQ(std::wstring(failure->getMessage()->text), L"The requested detail panel could not be created.");
    // The provider throws its own message and keeps the factory's exception as the cause.
    ASSERT_NE(failure->getCause(), nullptr);
    EXPECT_EQ(failure->getCause()->getMessage(), &kvo::msg::UnexpectedException) << "the factory's exception";
    EXPECT_TRUE(element.parent.findChildren<DetailPanel*>().isEmpty());
}

TEST(GlobalDetailPanelProvider, FactoryIsListedOnceAndCanBeTakenOut)
{
    // Listed twice but taken out once: if the second registration counted, makesPanel would still
    // be asked and would return a panel.
    Factories factories{&makesPanel, &makesPanel};
    Element element;
    GlobalDetailPanelProvider::unregisterFactory(&makesPanel);
    EXPECT_EQ(GlobalDetailPanelProvider::tryGetDetailPanel(&element.parent, *element.parameter, *element.values),
              nullptr);
    EXPECT_TRUE(asked().empty());
}
