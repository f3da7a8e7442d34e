// kvo/ui/qt/dialogs/messagebox.h
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

#include <string>


namespace kvo::ui::qt {

// The framework's message box: one of five framework icons chosen by a kind (0 none, 1 Info,
// 2 Question, 3 Exclamation, 4 Critical, 5 Fatal), the standard buttons with the framework's
// translated texts, an optional visible countdown that closes the box, and a window title taken
// from the owning window when none is given. Buttons are QMessageBox::StandardButton values, 0
// for none; QMessageBox::Default and QMessageBox::Escape may be added to one.
class MessageBox : public QMessageBox
{
    Q_OBJECT

public:
    // Without a parent the active modal widget, else the active window, becomes the parent. A
    // countdown of N seconds shows N, N-1, ... 1 after the text and then closes the box with the
    // time-out result; 0 means no countdown.
    MessageBox(int countdownSeconds, int timeoutResult, const QString& title, const QString& text, int kind,
               int button0, int button1, int button2, QWidget* parent = nullptr,
               Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // No countdown, and the parent stays as given.
    MessageBox(const std::wstring& title, const std::wstring& text, int kind, int button0, int button1, int button2,
               QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    ~MessageBox() override;

    using QMessageBox::show;

    // Runs a box modally and answers the button that closed it, or the time-out result. A null
    // title is taken from the parent's window.
    static int show(const QString& title, QWidget* parent, const QString& text, int kind, int button0, int button1,
                    int button2, int countdownSeconds, int timeoutResult);
    // An empty title is taken from the parent's window.
    static int information(const std::wstring& text, QWidget* parent, const std::wstring& title);
    // Yes, No and Cancel; answers the one pressed.
    static int question(const std::wstring& text, QWidget* parent, const std::wstring& title);
    static int warning(const std::wstring& text, int button0, int button1, int button2, QWidget* parent,
                       const std::wstring& title);

    // The empty vertical layout below the button row into which callers may put more; null once Qt
    // has rebuilt the box's layout (Qt does that when a detailed or informative text is set).
    QVBoxLayout* getExtensionLayout() const { return m_extensionLayout; }

private slots:
    void secondEllapsed();

private:
    void init(int kind, int button0, int button1, int button2);
    // The kind's icon and the framework's button texts.
    void applyKind(const wchar_t* image);

    int m_remainingSeconds = 0;
    QString m_messageText;
    int m_timeoutResult = 0;
    QPointer<QVBoxLayout> m_extensionLayout;
};

} // namespace kvo::ui::qt
