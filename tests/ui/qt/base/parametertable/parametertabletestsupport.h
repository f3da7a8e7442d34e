// tests/ui/qt/base/parametertable/parametertabletestsupport.h: a parameter-set table in a window, with its set
// and values, and the keys and clicks the tests send it.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/separatorparameter.h"
#include "kvo/base/parameters/text/wstringparameter.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"
#include "kvo/ui/qt/widgets/compositeedit.h"
#include "tests/support/tempdir.h"
#include "tests/ui/qt/base/logviews/logtestsupport.h"

namespace kvo::ui::test {

inline void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
}

// A text that refuses "x" with a message whose buttons and kind the test chooses; with
// refuseWrite, writing "x" anyway raises too. With a list it is edited in the in-cell combo box.
class PickyText : public kvo::base::WStringParameter
{
public:
    PickyText(const std::wstring& identifier, kvo::base::MessageKind kind, bool refuseWrite = false,
              const kvo::base::SmartItem<kvo::base::Array>& list = kvo::base::SmartItem<kvo::base::Array>())
        : WStringParameter(identifier, identifier, true, true, L"", L"", L"", L"ok", 100, false, 0, list)
        , m_kind(kind)
        , m_refuseWrite(refuseWrite)
    {
    }

    int validateEditValue(const std::wstring& text) const override
    {
        return text == L"x" ? Refused : WStringParameter::validateEditValue(text);
    }
    int validateListValue(const std::wstring& text) const override
    {
        return text == L"x" ? Refused : WStringParameter::validateListValue(text);
    }
    void getEditValueValidationMessage(int code, std::wstring& message, kvo::base::MessageKind& kind) const override
    {
        if (code != Refused) {
            WStringParameter::getEditValueValidationMessage(code, message, kind);
            return;
        }
        message = L"x is not welcome.";
        kind = m_kind;
    }
    int wstringToEditValue(const std::wstring& text, kvo::base::Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override
    {
        if (m_refuseWrite && text == L"x") {
            using namespace kvo::ui::qt::base;
            throw kvo::makeException(msg::UnableToDetermineText, KVO_HERE(FNC_processEditValue, CLS_ParameterSetTable));
        }
        return WStringParameter::wstringToEditValue(text, values, index, check, originator);
    }

    static constexpr int Refused = 77;

private:
    kvo::base::MessageKind m_kind;
    bool m_refuseWrite;
};

// A set shown in a table; add parameters, then show().
class ParameterTableWindow
{
public:
    using Table = kvo::ui::qt::base::ParameterSetTable;

    ParameterTableWindow() : m_window(new QWidget)
    {
        m_table = new Table(m_window.data(), "table");
        auto* layout = new QVBoxLayout(m_window.data());
        layout->addWidget(m_table);
        m_window->resize(400, 300);
    }
    // A test may delete the table or the window, as their owners do.
    ~ParameterTableWindow() { delete m_window.data(); }
    ParameterTableWindow(const ParameterTableWindow&) = delete;
    ParameterTableWindow& operator=(const ParameterTableWindow&) = delete;

    template <class P>
    P* add(P* parameter)
    {
        m_set->addParameter(kvo::base::SmartItem<kvo::base::Parameter>(parameter), kvo::Iid::none());
        return parameter;
    }
    void addText(const std::wstring& identifier, const std::wstring& text, bool editable = true)
    {
        add(new kvo::base::WStringParameter(identifier, identifier, editable, true, L"", L"", L"", text, 100, false, 0,
                                            kvo::base::SmartItem<kvo::base::Array>()));
    }
    void addSeparator(const std::wstring& name = L"") { add(new kvo::base::SeparatorParameter(L"", name, true)); }

    void show()
    {
        // Values the test put in beforehand are kept; a parameter without default needs one.
        for (unsigned i = 0; i < m_set->getNumberOfParameters(); ++i) {
            const auto parameter = m_set->getParameter(int(i));
            if (!parameter->isSeparator() && !parameter->hasValue(*m_values))
                parameter->createValues(*m_values, kvo::Iid::none());
        }
        m_set->setValues(m_values, false, kvo::Iid::none());
        m_table->setParameterSet(m_set.get(), false);
        m_window->show();
        // Focus follows only in the active window.
        QApplication::setActiveWindow(m_window.data());
        QApplication::processEvents();
    }

    Table& table() const { return *m_table; }
    // Null once deleted.
    Table* tablePointer() const { return m_table.data(); }
    QWidget* windowPointer() const { return m_window.data(); }
    kvo::base::Array& values() const { return *m_values; }
    kvo::base::ParameterSet& set() const { return *m_set; }
    QWidget& window() const { return *m_window; }
    const kvo::test::TempDir& dir() const { return m_dir; }

    // The open editor as a composite edit; null when none is open or it is another kind.
    kvo::ui::qt::CompositeEdit* compositeEditor() const
    {
        return dynamic_cast<kvo::ui::qt::CompositeEdit*>(m_table->cellEditor());
    }
    // Opens the editor of the row by typing the character on its value cell.
    kvo::ui::qt::CompositeEdit* typeInto(int row, wchar_t character)
    {
        m_table->setCurrentCell(row, m_table->getValueColumn());
        sendKey(m_table, int(QChar(character).toUpper().unicode()), Qt::NoModifier, QString(QChar(character)));
        processEventsUntil([&] {
            auto* editor = compositeEditor();
            return editor && editor->getLineEdit()->getText() == std::wstring(1, character);
        });
        return compositeEditor();
    }
    // A key typed into the open editor.
    void keyToEditor(int key)
    {
        QWidget* editor = m_table->cellEditor();
        QWidget* target = editor && editor->focusProxy() ? editor->focusProxy() : editor;
        sendKey(target ? target : m_table.data(), key);
        QApplication::processEvents();
    }
    // A press of the left button at a point of the row's cell, in contents coordinates.
    void pressAt(int row, int column, const QPoint& inCell = QPoint(30, 5),
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect cell = m_table->visualRect(m_table->model()->index(row, column));
        const QPoint at = cell.topLeft() + inCell;
        QMouseEvent press(QEvent::MouseButtonPress, at, m_table->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, modifiers);
        QApplication::sendEvent(m_table->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, m_table->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, modifiers);
        QApplication::sendEvent(m_table->viewport(), &release);
    }

private:
    kvo::test::TempDir m_dir;
    QPointer<QWidget> m_window;
    QPointer<Table> m_table;
    kvo::base::SmartItem<kvo::base::ParameterSet> m_set{new kvo::base::ParameterSet};
    kvo::base::SmartItem<kvo::base::Array> m_values{new kvo::base::Array};
};

} // namespace kvo::ui::test
