// kvo/ui/qt/base/parametertable/linkparentdialog.h
#pragma once

#include "kvo/ui/qt/dialogs/kvodialog.h"

namespace kvo::base {
class LinkParentBase;
}

namespace kvo::ui::qt::base {

// "Reference Properties": the referrers of a value, on one tab, closed by its Ok button.
class LinkParentDialog : public kvo::ui::qt::KvoDialog
{
    Q_OBJECT

public:
    // The link parent is not owned and may be null; it must outlive the dialog.
    LinkParentDialog(kvo::base::LinkParentBase* linkParent, QWidget* parent = nullptr,
                     Qt::WindowFlags flags = Qt::WindowFlags());
    ~LinkParentDialog() override;
};

} // namespace kvo::ui::qt::base
