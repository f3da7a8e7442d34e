/*
 * These tests check three label widgets by what can be seen from outside: generated style sheets,
 * clicked signals, fonts and rendered pixels. Style sheets are compared as whole strings, so the
 * order of the parts, the spacing and the case of hex digits are all part of what is fixed. Mouse
 * input is built by hand and sent straight to the widget, which needs no visible window but does
 * need a set size, because the positions are judged against it. The CompositeLabel tests mostly
 * reach through to its picture and text parts, since its setters pass their values on to those.
 */
#include "kvo/ui/qt/widgets/compositelabel.h"
#include "kvo/ui/qt/widgets/decoratedlabel.h"
#include "kvo/ui/qt/widgets/label.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

#include <gtest/gtest.h>

using kvo::base::Color;
using kvo::ui::qt::CompositeLabel;
using kvo::ui::qt::DecoratedLabel;
using kvo::ui::qt::Label;

namespace {

// Delivers the event synchronously, so its effects are complete on return and the event can live
// on the stack.
void sendMouse(QWidget& widget, QEvent::Type type, const QPoint& position, Qt::KeyboardModifiers modifiers,
               Qt::MouseButton button = Qt::LeftButton)
{
    // The last button argument is the set of buttons held after the event, which is why a release
    // reports none.
    QMouseEvent event(type, position, widget.mapToGlobal(position), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, modifiers);
    QApplication::sendEvent(&widget, &event);
}

// Counts the clicked signals that one press and one release cause. The modifiers go with the press
// only, so a case with Shift or Control shows that the press alone can rule out a click.
int clicksOf(Label& label, const QPoint& press, const QPoint& release, Qt::KeyboardModifiers modifiers,
             Qt::MouseButton button = Qt::LeftButton)
{
    int clicks = 0;
    const QMetaObject::Connection counting = QObject::connect(&label, &Label::clicked, [&clicks]() { ++clicks; });
    sendMouse(label, QEvent::MouseButtonPress, press, modifiers, button);
    sendMouse(label, QEvent::MouseButtonRelease, release, Qt::NoModifier, button);
    // The lambda refers to a local variable, so the connection must not outlive this call; the
    // same label is also used for several counts.
    QObject::disconnect(counting);
    return clicks;
}

// grab() paints the widget without it being shown, which lets two widgets be compared pixel by
// pixel.
QImage rendered(QWidget& widget)
{
    return widget.grab().toImage();
}

} // namespace

TEST(Label, StyleSheetIsUserThenColourThenBackground)
{
    // The setters run in the reverse of the expected order, which shows that the sheet is put
    // together by kind and not by order of calls.
    Label label;
    label.setBackgroundColor(Color(1, 2, 3));
    label.setColor(Color(255, 0, 127));
    label.setStyleSheet(std::wstring(L"QLabel { margin: 1px; }"));
    EXPECT_EQ(label.styleSheet(), QString("QLabel { margin: 1px; }color:#FF007F;background-color:#010203;"));

    // A new colour replaces the old one in place: the user's part and the background stay as they
    // were, and no second color entry is added.
    label.setColor(Color(0, 0, 0x7F));
    EXPECT_EQ(label.styleSheet(), QString("QLabel { margin: 1px; }color:#00007F;background-color:#010203;"));
    // An empty user sheet removes only the user's part.
    label.setStyleSheet(std::wstring());
    EXPECT_EQ(label.styleSheet(), QString("color:#00007F;background-color:#010203;"));
}

TEST(Label, FragmentForAWidgetCarriesItsSelector)
{
    Label named;
    named.setObjectName("title");
    Label unnamed;
    // Given a widget, the declaration is wrapped in a selector: the class name with each "::"
    // written as "--", then "#" and the object name. 255, 0, 127 becomes #FF007F.
    EXPECT_EQ(Label::makeStyleSheetFragment(L"color:", Color(255, 0, 127), &named),
              L"kvo--ui--qt--Label#title{color:#FF007F;}");
    // Without an object name the "#" goes too, since a selector ending in it would be malformed.
    EXPECT_EQ(Label::makeStyleSheetFragment(L"color:", Color(255, 0, 127), &unnamed),
              L"kvo--ui--qt--Label{color:#FF007F;}");
    EXPECT_EQ(Label::makeStyleSheetFragment(L"color:", Color(255, 0, 127)), L"color:#FF007F;");
}

TEST(Label, ClickIsAnUnmodifiedLeftPressAndReleaseInside)
{
    Label label(std::wstring(L"text"));
    // The size sets the hit area: x runs from 0 to 39 and y from 0 to 19, so (39, 19) is the last
    // pixel inside and x = 60 is outside.
    label.resize(40, 20);
    const struct {
        QPoint press;
        QPoint release;
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButton button;
        int clicks;
    } cases[] = {
        {{5, 5}, {10, 10}, Qt::NoModifier, Qt::LeftButton, 1},
        {{5, 5}, {39, 19}, Qt::NoModifier, Qt::LeftButton, 1},     // the border belongs to the label
        {{5, 5}, {60, 10}, Qt::NoModifier, Qt::LeftButton, 0},     // released outside
        {{5, 5}, {10, 10}, Qt::ShiftModifier, Qt::LeftButton, 0},
        {{5, 5}, {10, 10}, Qt::ControlModifier, Qt::LeftButton, 0},
        {{5, 5}, {10, 10}, Qt::NoModifier, Qt::RightButton, 0},
    };
    // One label serves all the cases, so each also relies on the one before having left no pressed
    // state behind.
    for (const auto& c : cases)
        EXPECT_EQ(clicksOf(label, c.press, c.release, c.modifiers, c.button), c.clicks)
            << c.release.x() << " " << int(c.modifiers) << " " << int(c.button);

    // A release clears the pressed state: a later release alone is no click.
    sendMouse(label, QEvent::MouseButtonPress, {5, 5}, Qt::NoModifier);
    // Released outside: no click, yet the press is over. Counting starts only after this pair, so
    // just the lone release that follows can add to it.
    sendMouse(label, QEvent::MouseButtonRelease, {60, 5}, Qt::NoModifier);
    int clicks = 0;
    QObject::connect(&label, &Label::clicked, [&clicks]() { ++clicks; });
    sendMouse(label, QEvent::MouseButtonRelease, {5, 5}, Qt::NoModifier);
    EXPECT_EQ(clicks, 0);
}

TEST(Label, BoldAndItalicSwitchTheFont)
{
    Label label;
    label.setBold(true);
    label.setItalic(true);
    // On Qt's weight scale from 0 to 99, 75 is QFont::Bold and 50 is QFont::Normal.
    EXPECT_EQ(label.font().weight(), 75);
    EXPECT_TRUE(label.font().italic());
    label.setBold(false);
    label.setItalic(false);
    EXPECT_EQ(label.font().weight(), 50);
    EXPECT_FALSE(label.font().italic());
    // The meta-object entries without an argument switch on.
    EXPECT_TRUE(QMetaObject::invokeMethod(&label, "setBold"));
    // The weight was 50 just before, so 75 can only come from the call by name, which passed no
    // argument.
    EXPECT_EQ(label.font().weight(), 75);
}

TEST(DecoratedLabel, PaintsLikeALabelUntilAnEndIsDecorated)
{
    QWidget window;
    // The common parent's sheet reaches both labels, so any difference between their images comes
    // from the labels themselves.
    window.setStyleSheet("QWidget { background: white; }");
    DecoratedLabel decorated(&window);
    Label plain(&window);
    // Text, sheet and size must match exactly, or the image comparison below would fail for
    // reasons other than the decoration.
    for (Label* label : {static_cast<Label*>(&decorated), &plain}) {
        label->setText(std::wstring(L"Header"));
        label->setStyleSheet(std::wstring(L"background: #203040;"));
        label->resize(80, 20);
    }
    EXPECT_EQ(decorated.textFormat(), Qt::PlainText);
    EXPECT_EQ(rendered(decorated), rendered(plain));

    decorated.setRightDecoration(DecoratedLabel::RoundRight);
    const QImage shaped = rendered(decorated);
    EXPECT_NE(shaped, rendered(plain));
    // The bulge takes the top right corner away, the left end stays.
    EXPECT_NE(shaped.pixelColor(79, 0), QColor("#203040"));
    // At 80 by 20 pixels the top corners are (0, 0) and (79, 0). Only the right end was decorated,
    // so the left corner must still show the label's background.
    EXPECT_EQ(shaped.pixelColor(0, 0), QColor("#203040"));
}

TEST(CompositeLabel, StartsPlainWithThreePixelPictureMargins)
{
    CompositeLabel composite;
    EXPECT_EQ(composite.styleSheet(), QString("kvo--ui--qt--CompositeLabel {border: 0px;background: transparent;}"));
    // The parts are found by object name, so renaming them breaks this lookup and any style sheet
    // that selects by those names.
    Label* picture = composite.findChild<Label*>("compositePictureLabel");
    DecoratedLabel* text = composite.findChild<DecoratedLabel*>("compositeTextLabel");
    ASSERT_TRUE(picture);
    ASSERT_TRUE(text);
    EXPECT_EQ(picture->styleSheet(),
              QString("background: transparent;margin-left: 3px;margin-top: 3px;margin-right: 3px;"
                      "margin-bottom: 3px;"));
    // The text colour starts as the composite's own palette colour, so the expected string is
    // built from the palette and does not depend on the platform's theme.
    EXPECT_EQ(text->styleSheet(),
              "background: transparent;color: " + composite.palette().color(QPalette::WindowText).name() + ";");
    // isHidden() reports the explicit hidden state, which is meaningful even though the composite
    // is never shown; isVisible() would be false for both parts here.
    EXPECT_TRUE(picture->isHidden());
    EXPECT_EQ(composite.sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    EXPECT_EQ(composite.getUid(), 0xA001Bu);
}

TEST(CompositeLabel, StyleSheetsFollowColoursMarginsBorderAndGradient)
{
    CompositeLabel composite;
    // The order is left, top, right, bottom. The margins end up in the picture's sheet and not in
    // the text's.
    composite.setContentsMargins(1, 2, 10, 0);
    composite.setTextColor(Color(255, 0, 127));
    EXPECT_EQ(composite.getPictureLabel()->styleSheet(),
              QString("background: transparent;margin-left: 1px;margin-top: 2px;margin-right: 10px;"
                      "margin-bottom: 0px;"));
    // Colours are written in lower case here, unlike the upper-case fragments that Label makes.
    EXPECT_EQ(composite.getTextLabel()->styleSheet(), QString("background: transparent;color: #ff007f;"));

    // 16, 32, 48 is #102030 in hex. Only an alpha of 0 makes a difference: it turns the background
    // transparent, as the next call shows.
    composite.setBackgroundColor(QColor(16, 32, 48, 100));   // the alpha is dropped
    EXPECT_EQ(composite.styleSheet(), QString("kvo--ui--qt--CompositeLabel {border: 0px;background: #102030;}"));
    composite.setBackgroundColor(QColor(16, 32, 48, 0));
    EXPECT_EQ(composite.styleSheet(), QString("kvo--ui--qt--CompositeLabel {border: 0px;background: transparent;}"));

    CompositeLabel* header = CompositeLabel::createHeader(&composite);
    // Light on the left and top with shadow on the right and bottom gives the raised look; the
    // gradient runs from left to right, since only x changes between its two points.
    EXPECT_EQ(header->styleSheet(),
              QString("kvo--ui--qt--CompositeLabel {"
                      "border-left: 1px solid palette(light);border-top: 1px solid palette(light);"
                      "border-right: 1px solid palette(shadow);border-bottom: 1px solid palette(shadow);"
                      "background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                      "stop:0 palette(button),stop:1 palette(dark));}"));
    EXPECT_TRUE(header->isPictureFirst());

    // Setting the state it already has rebuilds nothing: a style sheet set by hand survives.
    header->QWidget::setStyleSheet("by hand");
    // The text set by hand is only a marker: a rebuild would overwrite it. Both properties are
    // already on in a header, so both calls must return without touching the sheet.
    header->setGradientBackgroundActive(true);
    header->setRaisedBorderActive(true);
    EXPECT_EQ(header->styleSheet(), QString("by hand"));
    // A real change rebuilds the whole sheet, which drops the marker, while the gradient stays on.
    header->setRaisedBorderActive(false);
    EXPECT_TRUE(
        header->styleSheet().startsWith("kvo--ui--qt--CompositeLabel {border: 0px;background: qlineargradient"));
}

TEST(CompositeLabel, DecorationGoesToTheTextsOuterEnd)
{
    // The outer end is the one away from the picture: right when the picture comes first, left
    // when it comes last. The other end must stay undecorated.
    for (bool pictureFirst : {true, false}) {
        CompositeLabel composite(nullptr, pictureFirst);
        composite.setDecoration(DecoratedLabel::CurveUp);
        const DecoratedLabel* text = composite.getTextLabel();
        EXPECT_EQ(text->getRightDecoration(), pictureFirst ? DecoratedLabel::CurveUp : DecoratedLabel::None);
        EXPECT_EQ(text->getLeftDecoration(), pictureFirst ? DecoratedLabel::None : DecoratedLabel::CurveUp);
    }
}

TEST(CompositeLabel, PictureShowsOnlyWhileSet)
{
    CompositeLabel composite(nullptr, false);
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    composite.setPixmap(pixmap);
    EXPECT_FALSE(composite.getPictureLabel()->isHidden());
    composite.setText(std::wstring(L"text"));
    EXPECT_EQ(composite.getTextLabel()->getText(), L"text");
    // Clearing empties both parts, and the picture label is hidden again and not left as an empty
    // box.
    composite.clear();
    EXPECT_TRUE(composite.getPictureLabel()->isHidden());
    EXPECT_TRUE(composite.getTextLabel()->text().isEmpty());

    composite.setWordWrap(true);
    EXPECT_TRUE(composite.getTextLabel()->wordWrap());
    // Wrapped text may need more height as the width shrinks, so the policy no longer caps the
    // height at the size hint. Turning the wrap off brings the cap back.
    EXPECT_EQ(composite.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    composite.setWordWrap(false);
    EXPECT_EQ(composite.sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
}

TEST(CompositeLabel, ClicksOnEitherPartAreTheComposites)
{
    CompositeLabel composite;
    composite.resize(100, 30);
    int clicks = 0;
    QObject::connect(&composite, &CompositeLabel::clicked, [&clicks]() { ++clicks; });
    // The events go to each part directly, so a hidden picture label receives them as well; the
    // composite has to pass on the clicks of its parts as its own.
    for (Label* part : {composite.getPictureLabel(), static_cast<Label*>(composite.getTextLabel())}) {
        // The press at (2, 2) and the release at (3, 3) must lie inside the part, whatever size
        // the layout has given it.
        part->resize(20, 20);
        clicksOf(*part, {2, 2}, {3, 3}, Qt::NoModifier);
    }
    EXPECT_EQ(clicks, 2);
}
