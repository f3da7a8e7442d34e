// kvo/ui/qt/widgets/frame.h
#pragma once

#include <QFrame>

#include <string>

#include "kvo/base/storage/arraysupport.h"
#include "kvo/identifiable.h"

namespace kvo::ui::qt {

class ContextMenu;

// The base of the framework's composite widgets: a QFrame that is a framework object, keeps its
// user-interface state in an Array and offers its context menu along the widget chain.
class Frame : public QFrame, public Identifiable, public kvo::base::ArraySupport, public NonCopyable
{
    Q_OBJECT

public:
    explicit Frame(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~Frame() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // A plain frame keeps no state.
    void fillArray(kvo::base::Array& array) override;
    void fromArray(const kvo::base::Array& array, bool notify) override;

    using QFrame::setToolTip;
    using QFrame::setWindowTitle;

public slots:
    void setToolTip(const std::wstring& text);
    virtual void setWindowTitle(const std::wstring& title);

public:
    // Whether the frame may go now; a frame with pending input answers false.
    virtual bool canClose();
    // Drops pending input; the parameter-set widget cancels its open cell edit.
    virtual void cancelEditing();

public slots:
    // Adds the frame's entries to a context menu opened on it or on one of its children.
    virtual void populateContextMenu(ContextMenu& menu);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

} // namespace kvo::ui::qt
