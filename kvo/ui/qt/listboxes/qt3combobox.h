// kvo/ui/qt/listboxes/qt3combobox.h
#pragma once

#include <string>

#include "kvo/base/storage/arraysupport.h"
#include "kvo/identifiable.h"
#include "kvo/ui/qt/compat/q3combobox.h"
#include "kvo/ui/readonly.h"

namespace kvo::ui::qt {

// The framework's combo box: disabled while read-only, wide texts, and a pop-up list that widens
// itself to its longest entry within the screen.
class Qt3ComboBox : public Q3ComboBox, public Identifiable, public kvo::base::ArraySupport, public ReadOnly
{
    Q_OBJECT

public:
    Qt3ComboBox(QWidget* parent, const char* name);
    ~Qt3ComboBox() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // No state of its own is stored.
    void fillArray(kvo::base::Array& array) override;
    void fromArray(const kvo::base::Array& array, bool notify) override;

    void insertItem(const std::wstring& text, int index);
    using Q3ComboBox::insertItem;
    std::wstring getCurrentText() const;
    virtual void setEditText(const QString& text);
    virtual void setCurrentText(const std::wstring& text);
    using Q3ComboBox::setCurrentText;

public slots:
    // Disabling closes an open list.
    void setReadOnly(bool readOnly) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void widenPopup(QWidget* popup);
};

} // namespace kvo::ui::qt
