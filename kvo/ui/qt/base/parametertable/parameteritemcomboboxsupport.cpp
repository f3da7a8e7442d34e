#include "kvo/ui/qt/base/parametertable/parameteritemcomboboxsupport.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <map>
#include <string>
#include <tuple>

#include "kvo/ui/qt/listboxes/qt3combobox.h"

namespace kvo::ui::qt::base {

namespace {

// The hidden combo, which lends its style option to the arrow computation.
class FakeCombo : public kvo::ui::qt::Qt3ComboBox
{
public:
    FakeCombo() : Qt3ComboBox(nullptr, "fakeCombo") {}

    QStyleOptionComboBox styleOption() const
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return option;
    }
};

// Arrow pictures by combo size and style, so that painting a cell does not grab the combo.
using ArrowKey = std::tuple<int, int, const QStyle*, std::string>;

struct Shared
{
    FakeCombo* combo = nullptr;
    int instances = 0;
    std::map<ArrowKey, QPixmap> arrows;
};

Shared& shared()
{
    static Shared instance;
    return instance;
}

// Enough for the few cell sizes of a table; more means a layout that keeps changing.
constexpr size_t MaxCachedArrows = 64;

} // namespace

ParameterItemComboBoxSupport::ParameterItemComboBoxSupport()
{
    Shared& s = shared();
    if (!s.combo)
        s.combo = new FakeCombo;
    ++s.instances;
    computeArrowRect(QRect(0, 0, 300, 50));
}

ParameterItemComboBoxSupport::~ParameterItemComboBoxSupport()
{
    Shared& s = shared();
    if (--s.instances == 0) {
        delete s.combo;
        s.combo = nullptr;
        s.arrows.clear();
    }
}

QRect ParameterItemComboBoxSupport::computeArrowRect(const QRect& cellRect)
{
    FakeCombo& combo = *shared().combo;
    combo.resize(cellRect.width(), cellRect.height() + 4);
    const QStyleOptionComboBox option = combo.styleOption();
    QStyle* style = combo.style();
    QRect arrow = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &combo);
    // These styles draw the arrow's button frame inside the rectangle they report.
    if (style->inherits("QWindowsVistaStyle"))
        arrow.adjust(1, 2, -2, -2);
    else if (style->inherits("QWindowsXPStyle"))
        arrow.adjust(1, 1, -1, -1);
    const int right = cellRect.width() - 2;
    m_arrowRect = QRect(QPoint(right + 1 - arrow.width(), 0), QPoint(right, arrow.height() - 1));
    return arrow;
}

void ParameterItemComboBoxSupport::paintArrow(QPainter& painter, const QRect& cellRect)
{
    const QRect arrow = computeArrowRect(cellRect);
    if (arrow.isEmpty())
        return;
    Shared& s = shared();
    FakeCombo& combo = *s.combo;
    const ArrowKey key(combo.width(), combo.height(), combo.style(), combo.style()->metaObject()->className());
    auto found = s.arrows.find(key);
    if (found == s.arrows.end()) {
        if (s.arrows.size() >= MaxCachedArrows)
            s.arrows.clear();
        found = s.arrows.emplace(key, combo.grab(arrow)).first;
    }
    painter.drawPixmap(m_arrowRect.topLeft(), found->second);
}

} // namespace kvo::ui::qt::base
