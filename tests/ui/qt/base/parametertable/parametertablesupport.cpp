/*
 * Supplies the parameter table tests with parameters, filled sets, a table that can be driven
 * without a mouse, timed event loops and a way to paint one item into an image. A test usually
 * makes its parameters first, joins them with makeSet and hands the set to a TestTable or to a
 * single item. Colours come from one fixed palette, so that a pixel can be traced back to the role
 * it was painted with.
 */
#include "tests/ui/qt/base/parametertable/parametertablesupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/psetparameter.h"
#include "kvo/base/parameters/separatorparameter.h"
#include "kvo/base/parameters/text/stringparameter.h"
#include "kvo/base/parameters/typeinfolist.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/base/parametertable/parametertableitem.h"
#include "kvo/ui/qt/actions/qt3contextmenuowner.h"
#include "kvo/ui/qt/actions/qt3popupmenu.h"
#include "tests/ui/qt/uitestsupport.h"

namespace kvo::ui::test {

using namespace kvo::base;

ParameterItem makeString(const std::wstring& identifier, const std::wstring& text, bool editable,
                         const std::wstring& description, bool password)
{
    // Each wide character is cut down to one char, so texts passed in should be plain ASCII.
    std::string narrow(text.begin(), text.end());
    return ParameterItem(new StringParameter(identifier, identifier, editable, true, description, std::wstring(),
                                             std::wstring(), narrow, 1000, password, 0, SmartItem<Array>()));
}

ParameterItem makeDouble(const std::wstring& identifier, double number, bool editable)
{
    return ParameterItem(new DoubleParameter(identifier, identifier, editable, true, std::wstring(), std::wstring(),
                                             std::wstring(), SmartItem<Unit>(), number, -1e9, 1e9));
}

ParameterItem makeSeparator(const std::wstring& identifier, const std::wstring& name)
{
    return ParameterItem(new SeparatorParameter(identifier, name, true));
}

ParameterItem makeHidden(const std::wstring& identifier)
{
    // Differs from makeString in the fourth argument, which is false here and true there.
    return ParameterItem(new StringParameter(identifier, identifier, true, false, std::wstring(), std::wstring(),
                                             std::wstring(), "hidden", 100, false, 0, SmartItem<Array>()));
}

ParameterItem makeContainer(const std::wstring& identifier, const SmartItem<ParameterSet>& set)
{
    const TypeInfoList types(TypeInfo(0x2002Fu, ValueTypeCode::Array));
    return ParameterItem(new PSetParameter(identifier, identifier, true, true, std::wstring(), std::wstring(),
                                           std::wstring(), set, types, SmartItem<SummaryFormat>()));
}

void TestParameterSet::removeAt(unsigned index)
{
    getParameters()->remove(index, kvo::Iid::none());
    // Sent after the removal, so a listener that reads the set in response finds it without the
    // parameter. The index goes along as text.
    sendChangeEvent(getIid(), kvo::Iid::null(), 5, getIdentifier(), std::to_wstring(index));
}

SmartItem<TestParameterSet> makeSet(const std::wstring& identifier, const std::vector<ParameterItem>& parameters)
{
    SmartItem<TestParameterSet> set(new TestParameterSet);
    set->setIdentifier(identifier, true, kvo::Iid::none());
    for (const ParameterItem& parameter : parameters)
        set->addParameter(parameter, kvo::Iid::none());
    // Values are created from the parameters, so this has to follow the loop. The check comes last
    // because it needs the values.
    set->createValues(*set->getValues(), kvo::Iid::none());
    set->checkValues(kvo::Iid::none());
    return set;
}

TestTable::TestTable() : ParameterSetTable(nullptr, "parameters") {}

void TestTable::updateValues()
{
    // Counted before the base class does the work, so a test can tell how often a refresh was
    // asked for.
    ++refreshCount;
    ParameterSetTable::updateValues();
}

std::vector<std::string> TestTable::contextMenuTexts(int row)
{
    kvo::ui::qt::Qt3ContextMenuOwner owner;
    // Sets the cell that a real click would have recorded. It has to happen before the menu is
    // filled, and both members go back to -1 afterwards so that no later action works on a stale
    // row.
    m_contextMenuRow = row;
    m_contextMenuColumn = getValueColumn();
    populateContextMenu(owner, row, getValueColumn(), QPoint());
    m_contextMenuRow = -1;
    m_contextMenuColumn = -1;
    // The menu belongs to the local owner and ends with it, so only the texts are handed out.
    return menuTexts(owner.getPopupMenu());
}

void TestTable::toggleFromContextMenu(int row)
{
    m_contextMenuRow = row;
    m_contextMenuColumn = getValueColumn();
    // Called by name through Qt's meta-object system. The direct connection runs it before the
    // next line, while the row and column are still set.
    QMetaObject::invokeMethod(this, "toggleItemExpansion", Qt::DirectConnection);
    m_contextMenuRow = -1;
    m_contextMenuColumn = -1;
}

bool processEventsUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested first: if it already holds, the result is true without handling an
    // event. A limit of 0 still allows a pass, because only a longer elapsed time counts as
    // expired.
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void processEventsFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // Loops for the whole time even when nothing is pending, since processEvents returns early on
    // an empty queue.
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

const QPalette& testPalette()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QPalette palette = [] {
        QPalette colors;
        // Each role gets a colour of its own, so a pixel cannot match the wrong role by chance.
        colors.setColor(QPalette::Base, QColor(255, 255, 255));
        colors.setColor(QPalette::Text, QColor(0, 0, 0));
        colors.setColor(QPalette::Mid, QColor(128, 0, 128));
        colors.setColor(QPalette::Midlight, QColor(100, 150, 200));
        colors.setColor(QPalette::Highlight, QColor(0, 0, 160));
        colors.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
        colors.setColor(QPalette::Dark, QColor(60, 60, 60));
        return colors;
    }();
    return palette;
}

QImage paintItem(kvo::ui::qt::base::ParameterTableItem& item, int width, int height, bool selected)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A colour that the palette does not contain, so areas the item leaves unpainted stand out
    // from its background.
    image.fill(QColor(1, 2, 3));
    QPainter painter(&image);
    // The same font that the tests measure with; another one would shift the expected text
    // positions.
    painter.setFont(QApplication::font());
    item.paint(&painter, testPalette(), QRect(0, 0, width, height), selected);
    // The painter has to let go of the image before it is returned.
    painter.end();
    return image;
}

} // namespace kvo::ui::test
