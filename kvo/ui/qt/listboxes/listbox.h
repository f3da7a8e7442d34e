// kvo/ui/qt/listboxes/listbox.h
#pragma once

#include <list>
#include <string>

#include "kvo/base/storage/arraysupport.h"
#include "kvo/identifiable.h"
#include "kvo/ui/qt/compat/q3listbox.h"

namespace kvo::ui::qt {

// The framework's list box: wide texts; its top and current item are user-interface state.
class ListBox : public Q3ListBox, public Identifiable, public kvo::base::ArraySupport
{
    Q_OBJECT

public:
    ListBox(QWidget* parent, const char* name, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ListBox() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    using Q3ListBox::insertStringList;
    void insertStringList(const std::list<std::wstring>& texts, int index);

    // "topItem" and then "currentItem".
    void fillArray(kvo::base::Array& array) override;
    // A missing or negative index keeps the present one.
    void fromArray(const kvo::base::Array& array, bool notify) override;
};

} // namespace kvo::ui::qt
