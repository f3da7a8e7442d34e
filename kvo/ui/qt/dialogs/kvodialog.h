// kvo/ui/qt/dialogs/kvodialog.h
#pragma once

#include "kvo/base/array/wstringpath.h"
#include "kvo/ui/qt/dialogs/dialog.h"

class QEvent;
class QHideEvent;
class QKeyEvent;

namespace kvo::util {
class PersistentSettings;
}

namespace kvo::ui::qt {

struct ButtonKind;
class Frame;
class HBoxLayout;
class PushButton;
class VBoxLayout;

// The standard framework dialog: a framed work area above a row of standard buttons chosen by
// flags (one accepting, one rejecting, optionally Apply), an Apply button that follows whether the
// data changed, plain letters that click buttons, and its user-interface state kept in a
// persistent settings store when the application gives it one.
class KvoDialog : public Dialog
{
    Q_OBJECT

public:
    // Button flags. At most one accepting and one rejecting button exist.
    enum Button : int {
        Ok = 0x1,
        Cancel = 0x2,
        Close = 0x4,
        Apply = 0x8,
        Retry = 0x10,
        Resume = 0x20,
        Yes = 0x40,
        No = 0x80,
        Stop = 0x100,
        Continue = 0x200,
    };
    static constexpr int AcceptButtons = Ok | Retry | Resume | Yes | Continue;
    static constexpr int RejectButtons = Cancel | Close | No | Stop;

    // The store is not taken over: it must outlive the dialog. Null means none.
    explicit KvoDialog(kvo::util::PersistentSettings* settings, QWidget* parent = nullptr,
                       Qt::WindowFlags flags = Qt::WindowFlags());
    ~KvoDialog() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Creates the standard buttons after any the derived dialog put into the button row; the
    // leading stretch pushes them to the right. A default flag whose button does not exist, or
    // 0, makes no button the default.
    void setButtons(int buttons, int defaultButton, bool leadingStretch);
    // Deletes the standard buttons, so that setButtons can build another row.
    void deleteButtons();
    // Remembers the key and restores the state stored under it; a failure is logged.
    void usePersistentSettings(const kvo::base::WStringPath& key);

    // Applies the dialog's data; false keeps the dialog open and its Apply button enabled.
    virtual bool applyChanges();

    bool isDataChanged() const { return m_dataChanged; }
    PushButton* getAcceptButton() const { return m_acceptButton; }
    PushButton* getRejectButton() const { return m_rejectButton; }
    PushButton* getApplyButton() const { return m_applyButton; }

protected slots:
    // The Apply button is enabled exactly while the data is changed.
    virtual void setDataChanged(bool state);

private slots:
    void ok();
    void cancel();
    void apply();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void customEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    Frame* m_workFrame;
    VBoxLayout* m_formLayout;
    VBoxLayout* m_frameLayout;
    HBoxLayout* m_buttonLayout;

private:
    PushButton* createButton(const ButtonKind& kind, void (KvoDialog::*slot)());
    // Clicks the first visible, enabled button of the key's letter. True when the key named a
    // button, also when only hidden or disabled ones, which it then leaves alone.
    bool clickButtonOfShortcut(int key);

    kvo::util::PersistentSettings* m_persistentSettings;
    kvo::base::WStringPath m_settingsKey;
    bool m_dataChanged = false;
    bool m_plainKeyShortcuts = true;
    bool m_escapeClicksReject = true;
    PushButton* m_acceptButton = nullptr;
    PushButton* m_rejectButton = nullptr;
    PushButton* m_applyButton = nullptr;
};

} // namespace kvo::ui::qt
