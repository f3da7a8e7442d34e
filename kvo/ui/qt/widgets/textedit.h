// kvo/ui/qt/widgets/textedit.h
#pragma once

#include <QTextEdit>

#include <string>

#include "kvo/base/settings/color.h"
#include "kvo/base/storage/arraysupport.h"
#include "kvo/identifiable.h"
#include "kvo/ui/qt/autoqpointer.h"

namespace kvo::ui::qt {

class ContextMenu;
class TextEditActionController;

// A QTextEdit with wide-text slots whose clipboard and undo entries come from its own action
// controller.
class TextEdit : public QTextEdit, public Identifiable, public kvo::base::ArraySupport, public NonCopyable
{
    Q_OBJECT

public:
    explicit TextEdit(QWidget* parent = nullptr);
    ~TextEdit() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // A text edit keeps no state.
    void fillArray(kvo::base::Array& array) override;
    void fromArray(const kvo::base::Array& array, bool notify) override;

    using QTextEdit::append;
    using QTextEdit::insertHtml;
    using QTextEdit::insertPlainText;
    using QTextEdit::scrollToAnchor;
    using QTextEdit::setFontFamily;
    using QTextEdit::setHtml;
    using QTextEdit::setPlainText;
    using QTextEdit::setStyleSheet;
    using QTextEdit::setText;
    using QTextEdit::setTextBackgroundColor;
    using QTextEdit::setTextColor;

    // The Qt property and the controller's flag.
    void setReadOnly(bool readOnly);

    // Throws the fatal AutoQPointer error when the controller was deleted elsewhere.
    TextEditActionController& getActionController() const;

public slots:
    void append(const std::wstring& text);
    void insertHtml(const std::wstring& text);
    void insertPlainText(const std::wstring& text);
    void scrollToAnchor(const std::wstring& name);
    void setFontFamily(const std::wstring& fontFamily);
    void setHtml(const std::wstring& text);
    void setPlainText(const std::wstring& text);
    void setStyleSheet(const std::wstring& text);
    void setText(const std::wstring& text);
    void setTextColor(const kvo::base::Color& color);
    void setTextBackgroundColor(const kvo::base::Color& color);
    virtual void populateContextMenu(ContextMenu& contextMenu);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    AutoQPointer<TextEditActionController> m_actionController;
};

} // namespace kvo::ui::qt
