// kvo/ui/qt/actions/texteditactioncontroller.h
#pragma once

#include "kvo/ui/qt/actions/clipboardactioncontroller.h"

class QTextEdit;

namespace kvo::ui::qt {

// The clipboard operations of a QTextEdit, which is also the controller's Qt parent.
class TextEditActionController : public ClipboardActionController
{
    Q_OBJECT

public:
    explicit TextEditActionController(QTextEdit* textEdit);
    ~TextEditActionController() override;

    TriState canUndo() override;
    TriState canRedo() override;
    TriState canCut() override;
    TriState canCopy() override;
    TriState canPasteDefault() override;
    TriState canDelete() override;
    TriState canSelectAll() override;

public slots:
    void undo() override;
    void redo() override;
    void cut() override;
    void copy() override;
    void pasteDefault() override;
    void del() override;
    void selectAll() override;

private slots:
    void onTextChanged();
    void onSelectionChanged();

private:
    // Enabled and not read-only.
    bool isEditable() const;

    QTextEdit* m_textEdit;
};

} // namespace kvo::ui::qt
