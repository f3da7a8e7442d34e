// kvo/ui/qt/base/parametertable/customizableviewdialog.h
#pragma once

#include <string>

#include "kvo/base/smartitem.h"
#include "kvo/ui/qt/dialogs/kvodialog.h"

class QSize;

namespace kvo::base {
class ArrayChange;
class Customizable;
} // namespace kvo::base

namespace kvo::ui::qt::base {

class ParameterSetWidget;

// Shows a settings object through the parameter set of its registered view, read-only or
// editable. The dialog edits a deep copy; Ok and Apply write the copy into the object.
class CustomizableViewDialog : public kvo::ui::qt::KvoDialog
{
    Q_OBJECT

public:
    // Raises what the view factory raises when the copy has no view. An empty title shows the
    // set's name; a negative width or height fits the dialog to its contents. The store is not
    // taken over (null: none).
    CustomizableViewDialog(const kvo::base::SmartItem<kvo::base::Customizable>& customizable, bool readOnly,
                           int expansionLevel, const std::wstring& title, const QSize& initialSize,
                           kvo::util::PersistentSettings* settings, const kvo::base::WStringPath& settingsKey,
                           QWidget* parent);
    ~CustomizableViewDialog() override;

    // Finishes the open edit, then updates the object from the copy; false while the edit is refused.
    bool applyChanges() override;

    ParameterSetWidget* getParameterSetWidget() const { return m_parameterSetWidget; }
    const kvo::base::SmartItem<kvo::base::Customizable>& getWorkingCopy() const { return m_workingCopy; }

private:
    void onWorkingCopyChanged(kvo::base::ArrayChange& change);

    kvo::base::SmartItem<kvo::base::Customizable> m_target;
    kvo::base::SmartItem<kvo::base::Customizable> m_workingCopy;
    ParameterSetWidget* m_parameterSetWidget;
    QObject* m_changeRouter;
};

} // namespace kvo::ui::qt::base
