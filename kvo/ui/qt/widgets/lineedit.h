// kvo/ui/qt/widgets/lineedit.h
#pragma once

#include <QLineEdit>

#include <string>

#include "kvo/base/storage/arraysupport.h"
#include "kvo/identifiable.h"
#include "kvo/ui/qt/autoqpointer.h"

namespace kvo::ui::qt {

class ContextMenu;
class LineEditActionController;

// A QLineEdit with wide-text operations whose clipboard and undo entries come from its own
// action controller.
class LineEdit : public QLineEdit, public Identifiable, public kvo::base::ArraySupport
{
    Q_OBJECT

public:
    explicit LineEdit(QWidget* parent = nullptr);
    ~LineEdit() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // A line edit keeps no state.
    void fillArray(kvo::base::Array& array) override;
    void fromArray(const kvo::base::Array& array, bool notify) override;

    using QLineEdit::setText;
    std::wstring getText() const;
    // The Qt property and the controller's flag.
    void setReadOnly(bool readOnly);

    // Throws the fatal AutoQPointer error when the controller was deleted elsewhere.
    LineEditActionController& getActionController() const;

public slots:
    void setText(const std::wstring& text);
    virtual void populateContextMenu(ContextMenu& menu);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Alt with a letter is a button's or menu's accelerator, as on Windows: it never types,
    // also when the button it names is disabled.
    void keyPressEvent(QKeyEvent* event) override;

private:
    AutoQPointer<LineEditActionController> m_actionController;
};

} // namespace kvo::ui::qt
