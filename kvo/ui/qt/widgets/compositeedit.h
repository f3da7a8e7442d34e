// kvo/ui/qt/widgets/compositeedit.h
#pragma once

#include <memory>
#include <string>

#include "kvo/autopointer.h"
#include "kvo/base/threads/functorbase.h"
#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/qt/widgets/lineedit.h"

class QValidator;

namespace kvo::ui::qt {

class HBoxLayout;
class Label;
class PushButton;

// A one-line editor: an optional prefix label, a line edit, an optional postfix label and an
// optional browse button "...". Clicks on the labels are swallowed.
class CompositeEdit : public Frame
{
    Q_OBJECT

public:
    // Called with the browse argument when the browse button is pressed.
    using BrowseHandler = kvo::base::Functor1<bool, QWidget*>;

    // frame: whether the line edit draws its frame. The edit takes its window colour from parent.
    explicit CompositeEdit(bool frame, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CompositeEdit() override;

    LineEdit* getLineEdit() const { return m_lineEdit; }
    Label* getPrefixLabel() const { return m_prefixLabel; }
    Label* getPostfixLabel() const { return m_postfixLabel; }
    PushButton* getBrowseButton() const { return m_browseButton; }

    // Replaces the handler (the former one is deleted); argument is what it is called with.
    void setBrowseHandler(kvo::AutoPointer<BrowseHandler> handler, QWidget* argument);
    template <class Handler>
    void setBrowseHandler(kvo::AutoPointer<Handler> handler, QWidget* argument)
    {
        setBrowseHandler(kvo::AutoPointer<BrowseHandler>(handler.release()), argument);
    }

    virtual bool isBrowseButtonVisible() const;

public slots:
    virtual void setText(const QString& text);
    virtual void setText(const std::wstring& text);
    virtual void setValidator(const QValidator* v);
    virtual void setSelection(int start, int length);
    virtual void selectAll();
    // The label is shown exactly when the text is not empty.
    virtual void setPrefix(const QString& text);
    virtual void setPrefix(const std::wstring& text);
    virtual void setPostfix(const QString& text);
    virtual void setPostfix(const std::wstring& text);
    virtual void setBrowseButtonVisible(bool visible);
    // Passed on to the line edit only when its state differs.
    virtual void setReadOnly(bool readOnly);
    virtual void setModified(bool state);
    virtual void setEchoMode(QLineEdit::EchoMode value);
    virtual void setMaximumLength(int length);
    virtual void setDragEnabled(bool state);
    virtual bool isDragEnabled() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void _browseButtonPressed();

private:
    Label* m_prefixLabel;
    LineEdit* m_lineEdit;
    Label* m_postfixLabel;
    PushButton* m_browseButton;
    HBoxLayout* m_layout;
    // Shared so that a call keeps it alive when the call deletes the edit.
    std::shared_ptr<BrowseHandler> m_browseHandler;
    QWidget* m_browseArgument = nullptr;
};

} // namespace kvo::ui::qt
