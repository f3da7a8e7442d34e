// kvo/ui/qt/base/parametertable/linkparentwidget.h
#pragma once

#include "kvo/ui/qt/widgets/frame.h"

namespace kvo::base {
class LinkParentBase;
}

namespace kvo::ui::qt {
class Label;
class ListBox;
}

namespace kvo::ui::qt::base {

// Shows what refers to a value: its path, its number of references and the paths of the referrers.
class LinkParentWidget : public kvo::ui::qt::Frame
{
    Q_OBJECT

public:
    // The link parent is not owned and may be null; it must outlive the widget.
    LinkParentWidget(kvo::base::LinkParentBase* linkParent, QWidget* parent = nullptr,
                     Qt::WindowFlags flags = Qt::WindowFlags());
    ~LinkParentWidget() override;

public slots:
    // Sets the label texts again and recomputes the contents.
    void languageChange();

private:
    void updateContents();

    kvo::base::LinkParentBase* m_linkParent;
    kvo::ui::qt::Label* m_pathLabel;
    kvo::ui::qt::Label* m_pathValueLabel;
    kvo::ui::qt::Label* m_linkCountLabel;
    kvo::ui::qt::Label* m_linkCountValueLabel;
    kvo::ui::qt::Label* m_referencesLabel;
    kvo::ui::qt::ListBox* m_referencesListBox;
};

} // namespace kvo::ui::qt::base
