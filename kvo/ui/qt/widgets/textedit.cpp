/*
 * Wraps the Qt text editor for callers that hold wide strings and framework colours: each such
 * slot converts its argument and calls the base class slot of the same name. The constructor
 * creates the action controller, which fills the context menu and follows the read-only state.
 */
#include "kvo/ui/qt/widgets/textedit.h"

#include "kvo/loglocation.h"
#include "kvo/ui/qt/images/colorconversion.h"
#include "kvo/ui/qt/actions/contextmenu.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/actions/texteditactioncontroller.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

TextEdit::TextEdit(QWidget* parent) : QTextEdit(parent)
{
    m_actionController.reset(new TextEditActionController(this));
    m_actionController->checkActionStates(false);
}

TextEdit::~TextEdit() = default;

uint32_t TextEdit::getUid() const
{
    return Uid::TextEdit;
}

bool TextEdit::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::TextEdit;
}

std::wstring TextEdit::getClassName() const
{
    return L"TextEdit";
}

void TextEdit::fillArray(kvo::base::Array&)
{
}

void TextEdit::fromArray(const kvo::base::Array&, bool)
{
}

void TextEdit::setReadOnly(bool readOnly)
{
    // The Qt setter is not virtual, so a call through a QTextEdit pointer would change the editor
    // and leave the controller's flag behind.
    QTextEdit::setReadOnly(readOnly);
    m_actionController->setReadOnly(readOnly);
}

TextEditActionController& TextEdit::getActionController() const
{
    return *m_actionController;
}

void TextEdit::append(const std::wstring& text)
{
    QTextEdit::append(toQString(text));
}

void TextEdit::insertHtml(const std::wstring& text)
{
    QTextEdit::insertHtml(toQString(text));
}

void TextEdit::insertPlainText(const std::wstring& text)
{
    // Inserts at the cursor and replaces a selection, if there is one.
    QTextEdit::insertPlainText(toQString(text));
}

void TextEdit::scrollToAnchor(const std::wstring& name)
{
    QTextEdit::scrollToAnchor(toQString(name));
}

void TextEdit::setFontFamily(const std::wstring& fontFamily)
{
    QTextEdit::setFontFamily(toQString(fontFamily));
}

void TextEdit::setHtml(const std::wstring& text)
{
    QTextEdit::setHtml(toQString(text));
}

void TextEdit::setPlainText(const std::wstring& text)
{
    QTextEdit::setPlainText(toQString(text));
}

void TextEdit::setStyleSheet(const std::wstring& text)
{
    QWidget::setStyleSheet(toQString(text));
}

void TextEdit::setText(const std::wstring& text)
{
    // Qt guesses here whether the text is rich or plain, so text with tags in it may be taken for
    // HTML. Use setPlainText() when the characters must appear as they are.
    QTextEdit::setText(toQString(text));
}

void TextEdit::setTextColor(const kvo::base::Color& color)
{
    // Applies to the current character format, that is the selection or the text typed next, not
    // to the whole document.
    QTextEdit::setTextColor(toOpaqueQColor(color));
}

void TextEdit::setTextBackgroundColor(const kvo::base::Color& color)
{
    QTextEdit::setTextBackgroundColor(toOpaqueQColor(color));
}

void TextEdit::populateContextMenu(ContextMenu& contextMenu)
{
    m_actionController->populateContextMenu(contextMenu);
}

void TextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    ContextMenu::execForEvent(this, event, KVO_HERE(FNC_contextMenuEvent, CLS_TextEdit));
}

} // namespace kvo::ui::qt
