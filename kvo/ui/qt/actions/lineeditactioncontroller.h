// kvo/ui/qt/actions/lineeditactioncontroller.h
#pragma once

#include "kvo/ui/qt/actions/clipboardactioncontroller.h"

class QLineEdit;

namespace kvo::ui::qt {

// The clipboard operations of a QLineEdit, which is also the controller's Qt parent.
class LineEditActionController : public ClipboardActionController
{
    Q_OBJECT

public:
    explicit LineEditActionController(QLineEdit* lineEdit);
    ~LineEditActionController() override;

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
    void onSelectionChanged();
    void onTextChanged(const QString& text);

private:
    // Enabled and not read-only.
    bool isEditable() const;

    QLineEdit* m_lineEdit;
};

} // namespace kvo::ui::qt
