// kvo/ui/qt/dialogs/dialog.h
#pragma once

#include <QDialog>

#include <string>

#include "kvo/base/storage/arraysupport.h"
#include "kvo/identifiable.h"

namespace kvo::ui::qt {

// The base of the framework's dialogs: a QDialog that is a framework object, offers its title as
// wide text and keeps its window geometry in its user-interface state ("dialogGeometry").
class Dialog : public QDialog, public Identifiable, public kvo::base::ArraySupport, public NonCopyable
{
    Q_OBJECT

public:
    // Qt's context-help button is left out unless the flags ask for it.
    explicit Dialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Dialog() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    virtual std::wstring getWindowTitle() const;
    // The title a message box over this dialog takes; the window title unless overridden.
    virtual std::wstring getTitle() const;

    // "dialogGeometry": the bytes of saveGeometry() as lower-case hexadecimal text.
    void fillArray(kvo::base::Array& array) override;
    // Missing or unusable geometry leaves the window where it is.
    void fromArray(const kvo::base::Array& array, bool notify) override;

public slots:
    virtual void setWindowTitle(const QString& title);
    virtual void setWindowTitle(const std::wstring& title);
};

} // namespace kvo::ui::qt
