/*
 * Shows a path as a row of checkable buttons and reports the level the user picks. Two pairs of
 * paths are kept: the current one, and the shown one, which may reach deeper and has one button
 * per component. setPath and onButtonClicked both uncheck the old level, change the current path,
 * check the new level and then emit pathChanged.
 */
#include "kvo/ui/qt/base/parametertable/breadcrumbwidget.h"

#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/actions/signalmapper.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt::base {

namespace {

constexpr int MinimumButtonWidth = 10;

// The first count components of the path.
kvo::base::WStringPath cutPath(const kvo::base::WStringPath& path, unsigned count)
{
    kvo::base::WStringPath cut(path);
    cut.resize(count);
    return cut;
}

} // namespace

BreadcrumbWidget::BreadcrumbWidget(QWidget* parent, Qt::WindowFlags flags) : Frame(parent, flags)
{
    HBoxLayout* layout = new HBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_buttonLayout = new HBoxLayout();
    m_buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonLayout->setSpacing(0);
    layout->addLayout(m_buttonLayout, 0);
    // Keeps the buttons at the left.
    layout->addStretch();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    // One mapper serves all the buttons and passes on the index of the clicked one.
    m_signalMapper = new SignalMapper(this);
    connect(m_signalMapper, &QSignalMapper::mappedInt, this, &BreadcrumbWidget::onButtonClicked);
}

BreadcrumbWidget::~BreadcrumbWidget() = default;

void BreadcrumbWidget::setPath(const kvo::base::WStringPath& internalPath, const kvo::base::WStringPath& displayPath)
{
    // Only the internal path is compared. A receiver of pathChanged may hand the same path back
    // without starting a loop.
    if (internalPath == m_internalPath)
        return;
    // Must come before m_internalPath changes, since the index is taken from the old path.
    setButtonChecked(int(m_internalPath.getSize()) - 1, false);
    m_displayPath = displayPath.getSize() == internalPath.getSize() ? displayPath : internalPath;
    // Every path starts with the empty one, so no current row keeps the buttons.
    if (!m_shownInternalPath.startsWith(internalPath)) {
        // With a/b/c shown, a/b keeps all three buttons and checks the second, while a/x or
        // a/b/c/d replaces the shown path.
        m_shownInternalPath = internalPath;
        m_shownDisplayPath = m_displayPath;
        rebuildButtons();
    }
    m_internalPath = internalPath;
    setButtonChecked(int(m_internalPath.getSize()) - 1, true);
    emit pathChanged(m_internalPath, m_displayPath);
}

void BreadcrumbWidget::setPath(const kvo::base::WStringPath& internalPath)
{
    setPath(internalPath, kvo::base::WStringPath());
}

void BreadcrumbWidget::onButtonClicked(int id)
{
    if (id < 0 || id >= int(m_buttons.size()))
        return;
    const int current = int(m_internalPath.getSize()) - 1;
    if (id == current) {
        // The click unchecked the current level's button.
        setButtonChecked(id, true);
        return;
    }
    setButtonChecked(current, false);
    // Cut from the shown path, as the click may go deeper than the current one: at a, button 2 of
    // a/b/c gives a/b/c.
    m_internalPath = cutPath(m_shownInternalPath, unsigned(id) + 1);
    setButtonChecked(int(m_internalPath.getSize()) - 1, true);
    m_displayPath = cutPath(m_shownDisplayPath, unsigned(id) + 1);
    emit pathChanged(m_internalPath, m_displayPath);
}

void BreadcrumbWidget::rebuildButtons()
{
    const std::size_t count = m_shownDisplayPath.getSize();
    // Buttons are removed and added only at the end, so the others keep their index and mapping.
    while (m_buttons.size() > count) {
        PushButton* button = m_buttons.back();
        m_buttons.pop_back();
        m_signalMapper->removeMappings(button);
        delete button;
    }
    while (m_buttons.size() < count) {
        PushButton* button = new PushButton(this);
        button->setCheckable(true);
        // A click leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(MinimumButtonWidth);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        m_buttons.push_back(button);
        m_buttonLayout->addWidget(button);
        connect(button, &QPushButton::clicked, m_signalMapper, qOverload<>(&QSignalMapper::map));
        // The button is already in the vector, so the third one gets id 2.
        m_signalMapper->setMapping(button, int(m_buttons.size()) - 1);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::wstring& component = m_shownDisplayPath.getComponent(int(i));
        m_buttons[i]->setText(toQString(component));
        m_buttons[i]->setToolTip(component);
    }
}

void BreadcrumbWidget::setButtonChecked(int index, bool checked)
{
    // An empty path gives index -1, which is ignored here so that callers need no check.
    if (index >= 0 && index < int(m_buttons.size()))
        m_buttons[std::size_t(index)]->setChecked(checked);
}

} // namespace kvo::ui::qt::base
