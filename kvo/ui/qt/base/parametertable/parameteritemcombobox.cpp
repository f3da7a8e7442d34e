/*
 * Edits a cell through a drop-down list that opens by itself. Showing the frame posts a Rebuild
 * event; its handler fills the combo, selects the current entry, remembers its index and opens the
 * list. When the list hides, its hidden signal leads to selectionChanged, which carries false if
 * Escape was pressed and true otherwise.
 */
#include "kvo/ui/qt/base/parametertable/parameteritemcombobox.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "kvo/loglocation.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/customevent.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/listboxes/qt3combobox.h"

namespace kvo::ui::qt::base {

ParameterItemComboBox::ParameterItemComboBox(QWidget* parent, Qt::WindowFlags flags)
    : Frame(parent, flags)
    , m_combo(new kvo::ui::qt::Qt3ComboBox(this, "combo"))
    , m_listBox(new ParameterItemComboBoxListBox(this))
{
    m_combo->setListBox(m_listBox);
    // The list filters its own events, so it sees Escape before its normal handling can close the
    // pop-up.
    m_listBox->installEventFilter(m_listBox);
    setFocusProxy(m_listBox);
    m_combo->setEditable(false);
    // Queued: Qt hides the list before it makes the chosen entry current.
    connect(m_listBox, &ParameterItemComboBoxListBox::hidden, this, &ParameterItemComboBox::onListBoxHidden,
            Qt::QueuedConnection);
}

// Cut first, so that a list hidden during destruction no longer reports a selection.
ParameterItemComboBox::~ParameterItemComboBox()
{
    disconnect(m_listBox, nullptr, this, nullptr);
}

// Compares with the index noted at opening: opened at 2, choosing 2 again gives false and choosing
// 4 gives true.
bool ParameterItemComboBox::isSelectionChanged() const
{
    return m_combo->currentItem() != m_indexAtOpen;
}

void ParameterItemComboBox::showEvent(QShowEvent* event)
{
    Frame::showEvent(event);
    // The list opens once the editor is in place.
    QCoreApplication::postEvent(this, new kvo::ui::qt::CustomEvent(kvo::ui::qt::CustomEvent::Rebuild));
}

void ParameterItemComboBox::customEvent(QEvent* event)
{
    if (event->type() != kvo::ui::qt::CustomEvent::Rebuild) {
        Frame::customEvent(event);
        return;
    }
    try {
        m_combo->clear();
        fillList(*m_combo);
        selectCurrent(*m_combo);
        // Must follow selectCurrent, or the preselected entry would itself count as a change.
        m_indexAtOpen = m_combo->currentItem();
        // Set anew at each opening, so an Escape from an earlier one does not carry over.
        m_accept = true;
        m_combo->showPopup();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_customEvent, CLS_ParameterItemComboBox));
    }
}

void ParameterItemComboBox::resizeEvent(QResizeEvent* event)
{
    Frame::resizeEvent(event);
    // The combo is left in place while its list is open.
    if (!m_listBox->isVisible())
        placeCombo();
}

void ParameterItemComboBox::placeCombo()
{
    // The combo's own frame lies outside the cell.
    m_combo->setGeometry(QRect(QPoint(-4, -2), QPoint(width() + 1, height() + 1)));
}

void ParameterItemComboBox::onListBoxHidden()
{
    emit selectionChanged(m_accept);
}

ParameterItemComboBoxListBox::ParameterItemComboBoxListBox(ParameterItemComboBox* comboFrame)
    : ListBox(nullptr, "ParameterItemComboBoxListBox"), m_comboFrame(comboFrame)
{
}

ParameterItemComboBoxListBox::~ParameterItemComboBoxListBox() = default;

bool ParameterItemComboBoxListBox::eventFilter(QObject* watched, QEvent* event)
{
    // The pop-up closes on the shortcut check already.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    // Only notes the refusal; the event still goes on to the base class, so the list closes in the
    // usual way.
    if (watched == this && key && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        m_comboFrame->setAccept(false);
    return ListBox::eventFilter(watched, event);
}

void ParameterItemComboBoxListBox::showEvent(QShowEvent* event)
{
    ListBox::showEvent(event);
    // The list hangs from the cell's text rather than from the combo's outer frame.
    QWidget* popup = window();
    // Without a window of its own for the pop-up, the shift below would move the list inside its
    // parent or the whole window around the cell.
    if (popup == this || popup == m_comboFrame->window())
        return;
    QRect geometry = popup->geometry();
    // setLeft moves only the left edge, so a list at 10 with width 100 ends up at 13 with width
    // 97. Top and bottom both move up by 3, which keeps the height.
    geometry.setLeft(geometry.left() + 3);
    geometry.setTop(geometry.top() - 3);
    geometry.setBottom(geometry.bottom() - 3);
    popup->setGeometry(geometry);
}

void ParameterItemComboBoxListBox::hideEvent(QHideEvent* event)
{
    ListBox::hideEvent(event);
    emit hidden();
}

} // namespace kvo::ui::qt::base
