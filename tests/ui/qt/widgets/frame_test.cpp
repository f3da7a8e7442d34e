/*
 * These tests cover the Frame widget, the text conversion helpers, RoutedEvent and the layout
 * classes. The widget tests change a Frame through wide-string or array calls and read the result
 * back through Qt or toArray(). The event tests follow one reference-counted body from creation
 * through a RoutedEvent to a second holder, so the order in which references are taken and dropped
 * is the point of them. Each test builds its own objects and shares nothing with the others but
 * the small event class.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/events/event.h"
#include "kvo/ui/qt/widgets/compositelabel.h"
#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/routedevent.h"
#include "kvo/ui/qt/textconversion.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include <list>

using kvo::ui::qt::Frame;

namespace {

// A concrete event whose address and reference count the RoutedEvent tests can compare directly.
class TestEvent : public kvo::base::Event
{
public:
    TestEvent() : Event(0) {}
    TestEvent* createClone() const override { return new TestEvent(*this); }
};

} // namespace

TEST(Frame, IsAFrameObjectOfItsOwnUidOnly)
{
    Frame frame;
    kvo::ui::qt::CompositeLabel composite;
    // The casts give both list elements one type, which the deduced initializer list needs. Seen
    // as a Frame, a CompositeLabel must answer with Frame's uid and name too.
    for (const Frame* f : {static_cast<const Frame*>(&frame), static_cast<const Frame*>(&composite)}) {
        EXPECT_EQ(f->getUid(), 0xA001Bu);
        EXPECT_EQ(f->getClassName(), L"Frame");
        EXPECT_TRUE(f->isSubclassOf(0xA001B));
        // The near misses matter most: 0xA001C is one above the uid, and 0x1A001B equals it in the
        // low 20 bits, so a masked or ranged comparison would fail here.
        for (uint32_t other : {0u, 0xA0007u, 0xA001Cu, 0x2002Fu, 0x1A001Bu})
            EXPECT_FALSE(f->isSubclassOf(other)) << std::hex << other;
    }
}

TEST(Frame, KeepsNoUserInterfaceState)
{
    Frame frame;
    kvo::base::SmartItem<kvo::base::Array> state = frame.toArray();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->getSize(), 0u);

    // Loading a non-empty array proves that fromArray keeps nothing; with an empty one the zero
    // size below would say little.
    kvo::base::Array other;
    other.addInt(L"width", 7, kvo::Iid::null());
    frame.fromArray(other, true);
    EXPECT_EQ(frame.toArray()->getSize(), 0u);
}

TEST(Frame, MetaObjectCastAnswersTheFrameworkBases)
{
    Frame frame;
    // qt_metacast returns a bare address, and a base class may sit at an offset inside the object,
    // so the expected value has to come from a static_cast.
    EXPECT_EQ(frame.qt_metacast("Identifiable"), static_cast<kvo::Identifiable*>(&frame));
    EXPECT_EQ(frame.qt_metacast("kvo::base::ArraySupport"), static_cast<kvo::base::ArraySupport*>(&frame));
}

TEST(Frame, WideTextSettersReachQt)
{
    Frame frame;
    // U+1F600 lies outside the 16-bit range, so it must reach QString as a surrogate pair; its
    // UTF-8 form is the four bytes f0 9f 98 80.
    frame.setToolTip(std::wstring(L"tip \u00e9\U0001F600"));
    frame.setWindowTitle(std::wstring(L"title"));
    EXPECT_EQ(frame.toolTip(), QString::fromUtf8("tip \xc3\xa9\xf0\x9f\x98\x80"));
    EXPECT_EQ(frame.windowTitle(), QString("title"));
    EXPECT_TRUE(frame.canClose());
}

TEST(TextConversion, HexTextRoundTripsEveryByteArray)
{
    QByteArray allBytes;
    // The counter is an int because a char could not reach 256 and the loop would never end.
    for (int i = 0; i < 256; ++i)
        allBytes.append(char(i));
    const struct {
        QByteArray bytes;
        const wchar_t* hex;   // null: not checked
    } cases[] = {
        {QByteArray(), L""},
        {QByteArray(1, '\0'), L"00"},
        {QByteArray("\x01\xab\xff", 3), L"01abff"},
        {allBytes, nullptr},
    };
    for (const auto& c : cases) {
        const std::wstring hex = kvo::ui::qt::byteArrayToHexWString(c.bytes);
        if (c.hex) {
            EXPECT_EQ(hex, c.hex);
        }
        EXPECT_EQ(hex.size(), size_t(2 * c.bytes.size()));
        EXPECT_EQ(kvo::ui::qt::hexWStringToByteArray(hex), c.bytes);
    }
    // Upper-case digits are accepted on input, although the conversion to text writes lower case.
    EXPECT_EQ(kvo::ui::qt::hexWStringToByteArray(L"01ABFF"), QByteArray("\x01\xab\xff", 3));
}

TEST(TextConversion, ListsAndTextsKeepTheirOrderAndCharacters)
{
    const std::list<std::wstring> texts = {L"b", L"", L"\u00e4\U0001F600"};
    const QStringList list = kvo::ui::qt::toQStringList(texts);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0), QString("b"));
    EXPECT_TRUE(list.at(1).isEmpty());
    EXPECT_EQ(kvo::ui::qt::toWString(list.at(2)), L"\u00e4\U0001F600");
    EXPECT_EQ(list.at(2).size(), 3);   // UTF-16: one unit and a surrogate pair
}

TEST(RoutedEvent, CarriesTheFrameworkEventWhileItLives)
{
    TestEvent* body = new TestEvent;
    kvo::base::SmartItem<kvo::base::Event> held(body);
    // On the heap, so that it can be destroyed while the delivered reference is still held.
    kvo::ui::qt::RoutedEvent* routed = new kvo::ui::qt::RoutedEvent(body);
    EXPECT_EQ(routed->type(), QEvent::Type(1000));
    held = nullptr;   // the routed event keeps the body alive
    kvo::base::SmartItem<kvo::base::Event> delivered = routed->getEvent();
    EXPECT_EQ(delivered.get(), body);
    delete routed;
    // Only the delivered reference is left, and it keeps the body readable for this check.
    EXPECT_EQ(body->getCount(), 1u);
}

TEST(RoutedEvent, ABodyReleasedByEveryoneElseGivesNone)
{
    TestEvent* body = new TestEvent;
    body->addRef();
    body->release();   // dead: no reference left, not yet destroyed
    {
        // The inner scope ends the routed event before the body is deleted at the end of the test.
        kvo::ui::qt::RoutedEvent routed(body);
        EXPECT_TRUE(routed.getEvent().isNull());
    }
    {
        kvo::ui::qt::RoutedEvent routed(nullptr);
        EXPECT_TRUE(routed.getEvent().isNull());
    }
    delete body;
}

TEST(Layouts, HaveMetaObjectsOfTheirOwn)
{
    // The widget owns the column, and the column takes over what is added to it, so nothing here
    // is deleted by hand.
    QWidget widget;
    kvo::ui::qt::VBoxLayout* column = new kvo::ui::qt::VBoxLayout(&widget);
    kvo::ui::qt::HBoxLayout* row = new kvo::ui::qt::HBoxLayout();
    kvo::ui::qt::GridLayout* grid = new kvo::ui::qt::GridLayout();
    column->addLayout(row);
    column->addLayout(grid);
    column->addItem(new kvo::ui::qt::SpacerItem(0, 1, QSizePolicy::Minimum, QSizePolicy::Minimum));
    // A class without a meta-object of its own would report the name of its nearest base that has
    // one.
    EXPECT_STREQ(column->metaObject()->className(), "kvo::ui::qt::VBoxLayout");
    EXPECT_STREQ(row->metaObject()->className(), "kvo::ui::qt::HBoxLayout");
    EXPECT_STREQ(grid->metaObject()->className(), "kvo::ui::qt::GridLayout");
    EXPECT_EQ(widget.layout(), column);
    EXPECT_EQ(column->count(), 3);
}
