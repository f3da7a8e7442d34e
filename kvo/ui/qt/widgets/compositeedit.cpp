/*
 * Builds a one-line editor from a line edit, two side labels and a browse button laid out in a
 * row, and passes most calls straight on to the part concerned. The labels and the button start
 * hidden and appear through their setters. An event filter keeps clicks from the labels, and
 * pressing the button runs the stored handler, which may delete the whole editor during the call.
 */
#include "kvo/ui/qt/widgets/compositeedit.h"

#include <QEvent>
#include <QPalette>
#include <QPointer>

#include "kvo/loglocation.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/widgets/label.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/messages.h"

namespace kvo::ui::qt {

namespace {

void setPolicies(QWidget* widget, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    // Starting from the widget's own policy keeps its other settings, such as the stretch factors.
    QSizePolicy policy = widget->sizePolicy();
    policy.setHorizontalPolicy(horizontal);
    policy.setVerticalPolicy(vertical);
    widget->setSizePolicy(policy);
}

// The edit's palette with a solid window brush of the given colour in every colour group.
void setWindowColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, QBrush(color, Qt::SolidPattern));
    widget->setPalette(palette);
}

Label* makeSideLabel(QWidget* edit, const char* objectName, const QColor& window)
{
    Label* label = new Label(edit, Qt::WindowFlags());
    label->setObjectName(QString::fromLatin1(objectName));
    setWindowColor(label, window);
    setPolicies(label, QSizePolicy::Minimum, QSizePolicy::Minimum);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // An explicit hide keeps the label hidden when the edit itself is shown, until setPrefix or
    // setPostfix gives it a text.
    label->hide();
    return label;
}

} // namespace

CompositeEdit::CompositeEdit(bool frame, QWidget* parent, Qt::WindowFlags flags) : Frame(parent, flags)
{
    // The composite draws no frame of its own; the frame argument reaches only the line edit.
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setLineWidth(0);
    // Without a parent the application's window colour stands in.
    const QColor window = (parent ? parent->palette() : QPalette()).brush(QPalette::Window).color();
    setWindowColor(this, window);

    m_layout = new HBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("CompositeEditLayout"));
    // Without margins and spacing the parts touch and look like a single field.
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_lineEdit = new LineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("CompositeEditContents"));
    setPolicies(m_lineEdit, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_lineEdit->setFrame(frame);

    m_prefixLabel = makeSideLabel(this, "CompositeEditPrefix", window);
    m_postfixLabel = makeSideLabel(this, "CompositeEditPostfix", window);

    m_browseButton = new PushButton(this);
    m_browseButton->setObjectName(QStringLiteral("CompositeEditBrowse"));
    m_browseButton->hide();
    // Pressing the button must not take the keyboard focus away from the line edit.
    m_browseButton->setFocusPolicy(Qt::NoFocus);
    m_browseButton->setMaximumWidth(20);
    m_browseButton->setText(QStringLiteral("..."));

    m_postfixLabel->installEventFilter(this);
    m_prefixLabel->installEventFilter(this);
    // Connected to pressed, not clicked, so the handler starts while the button is still down;
    // _browseButtonPressed has to raise it again.
    connect(m_browseButton, &QPushButton::pressed, this, &CompositeEdit::_browseButtonPressed);
    // Setting the focus on the composite puts it in the line edit.
    setFocusProxy(m_lineEdit);

    // The order of these calls, not the order of creation, sets the places from left to right in a
    // left-to-right layout.
    m_layout->addWidget(m_prefixLabel);
    m_layout->addWidget(m_lineEdit);
    m_layout->addWidget(m_postfixLabel);
    m_layout->addWidget(m_browseButton);
}

CompositeEdit::~CompositeEdit() = default;

void CompositeEdit::setBrowseHandler(kvo::AutoPointer<BrowseHandler> handler, QWidget* argument)
{
    // A null handler leaves the button without effect. If the former handler is running at this
    // moment, the copy held by _browseButtonPressed keeps it alive until its call returns.
    m_browseHandler.reset(handler.release());
    m_browseArgument = argument;
}

bool CompositeEdit::isBrowseButtonVisible() const
{
    // Qt's isVisible also depends on the ancestors: after setBrowseButtonVisible(true) this still
    // gives false while the window is hidden.
    return m_browseButton->isVisible();
}

void CompositeEdit::setText(const QString& text)
{
    m_lineEdit->setText(text);
}

void CompositeEdit::setText(const std::wstring& text)
{
    m_lineEdit->setText(text);
}

void CompositeEdit::setValidator(const QValidator* v)
{
    m_lineEdit->setValidator(v);
}

void CompositeEdit::setSelection(int start, int length)
{
    m_lineEdit->setSelection(start, length);
}

void CompositeEdit::selectAll()
{
    m_lineEdit->selectAll();
}

void CompositeEdit::setPrefix(const QString& text)
{
    m_prefixLabel->setVisible(!text.isEmpty());
    m_prefixLabel->setText(text);
}

void CompositeEdit::setPrefix(const std::wstring& text)
{
    m_prefixLabel->setVisible(!text.empty());
    m_prefixLabel->setText(text);
}

void CompositeEdit::setPostfix(const QString& text)
{
    m_postfixLabel->setVisible(!text.isEmpty());
    m_postfixLabel->setText(text);
}

void CompositeEdit::setPostfix(const std::wstring& text)
{
    m_postfixLabel->setVisible(!text.empty());
    m_postfixLabel->setText(text);
}

void CompositeEdit::setBrowseButtonVisible(bool visible)
{
    m_browseButton->setVisible(visible);
}

void CompositeEdit::setReadOnly(bool readOnly)
{
    if (m_lineEdit->isReadOnly() != readOnly)
        m_lineEdit->setReadOnly(readOnly);
}

void CompositeEdit::setModified(bool state)
{
    m_lineEdit->setModified(state);
}

void CompositeEdit::setEchoMode(QLineEdit::EchoMode value)
{
    m_lineEdit->setEchoMode(value);
}

void CompositeEdit::setMaximumLength(int length)
{
    m_lineEdit->setMaxLength(length);
}

void CompositeEdit::setDragEnabled(bool state)
{
    m_lineEdit->setDragEnabled(state);
}

bool CompositeEdit::isDragEnabled() const
{
    return m_lineEdit->dragEnabled();
}

bool CompositeEdit::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
        // Returning true ends the event before the label gets it. Other event types, and watched
        // objects that are not labels, go on to the base filter.
        if (qobject_cast<QLabel*>(watched))
            return true;
        break;
    default:
        break;
    }
    return Frame::eventFilter(watched, event);
}

void CompositeEdit::_browseButtonPressed()
{
    if (!m_browseHandler)
        return;
    // The handler may end the edit that this editor serves and delete it, the handler's owner;
    // the handler stays until its call returns.
    const std::shared_ptr<BrowseHandler> handler = m_browseHandler;
    // The pointer turns null if the button is deleted with the edit. After the call only these
    // locals may be used, because this object may be gone.
    const QPointer<PushButton> button(m_browseButton);
    try {
        // The handler's bool result is not used.
        handler->call(m_browseArgument);
    } catch (...) {
        // Qt does not support exceptions that leave a slot, so whatever the handler throws ends
        // here in the log.
        logCurrentException(KVO_HERE(FNC_browseButtonPressed, CLS_CompositeEdit));
    }
    // The handler typically ran a modal dialog; the button must not stay down after it.
    if (button)
        button->setDown(false);
}

} // namespace kvo::ui::qt
