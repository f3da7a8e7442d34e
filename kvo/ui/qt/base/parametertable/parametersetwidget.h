// kvo/ui/qt/base/parametertable/parametersetwidget.h
#pragma once

#include <cstdint>
#include <string>

#include "kvo/base/array/wstringpath.h"
#include "kvo/base/smartitem.h"
#include "kvo/ui/qt/autoqpointer.h"
#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/readonly.h"

class QAction;
class QColor;

namespace kvo::base {
class Array;
class Parameter;
class ParameterOptions;
class ParameterSet;
using ValueTypeFlags = uint8_t;
} // namespace kvo::base

namespace kvo::ui::base {
class ParameterSetProvider;
}

namespace kvo::ui::qt {
class DetailPanel;
class Label;
class Qt3ContextMenuOwner;
class Splitter;
class VBoxLayout;
} // namespace kvo::ui::qt

namespace kvo::ui::qt::base {

class BreadcrumbWidget;
class ParameterSetTable;

// The editor of one parameter set: the parameter-set table, an optional breadcrumb bar above it
// that follows and sets the current row's path, the current parameter's description below it,
// and below a splitter the detail panel that a parameter asks for. Panels of one element class
// are reused; the splitter's proportions are remembered per panel class across all widgets.
class ParameterSetWidget : public kvo::ui::qt::Frame, public kvo::ui::ReadOnly
{
    Q_OBJECT

public:
    ParameterSetWidget(int expansionLevel, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ParameterSetWidget() override;

    // Cancels the table's open edit.
    void cancelEditing() override;
    void populateContextMenu(kvo::ui::qt::ContextMenu& menu) override;
    // Finishes the table's open edit; false while the user keeps editing an invalid value.
    virtual bool finishEditing(bool silent);

    // The table shows the provider's set at once.
    void setParameterSetProvider(kvo::ui::base::ParameterSetProvider* provider,
                                 const kvo::base::ParameterOptions& options);
    // Empty when no set is shown.
    kvo::base::SmartItem<kvo::base::ParameterSet> getParameterSet() const;

    // The splitter's state, then "showDescription".
    void fillArray(kvo::base::Array& array) override;
    void fromArray(const kvo::base::Array& array, bool notify) override;

    ParameterSetTable* getTable() const { return m_table; }
    BreadcrumbWidget* getBreadcrumb() const;
    kvo::ui::qt::DetailPanel* getDetailPanel() const;
    kvo::ui::qt::Label* getDescriptionLabel() const { return m_descriptionLabel; }
    kvo::ui::qt::Splitter* getSplitter() const { return m_splitter; }
    bool isDescriptionVisible() const { return m_descriptionVisible; }

public slots:
    void setReadOnly(bool readOnly) override;
    void setDescriptionVisible(bool state);
    void toggleDescription();
    void extendContextMenu(kvo::ui::qt::Qt3ContextMenuOwner& owner);
    // Used by the table's next rebuild.
    void setExpansionLevel(int expansionLevel);
    void setTablePaletteBackgroundColor(const QColor& color);
    void setFlagIndicatorsVisible(bool state, kvo::base::ValueTypeFlags flags);
    void setFlagIndicatorsVisible(bool state);
    void setBreadcrumbVisible(bool state);
    bool isBreadcrumbVisible() const;

    // The table's requests. A missing element is the fatal exception and changes nothing; a class
    // without panel factory raises and leaves no panel until the next successful call.
    void showDetails(kvo::base::Parameter& parameter, kvo::base::Array& data, bool readOnly);
    void hideDetails();

private slots:
    void setDescription(const std::wstring& description);
    void onCurrentPathChanged(const kvo::base::WStringPath& internalPath, const kvo::base::WStringPath& displayPath);
    void onBreadcrumbPathChanged(const kvo::base::WStringPath& internalPath,
                                 const kvo::base::WStringPath& displayPath);

private:
    // The entry that hides or shows the description line, a child of the menu.
    QAction* makeDescriptionEntry(QObject* menu);

    ParameterSetTable* m_table;
    kvo::ui::qt::Label* m_descriptionLabel;
    kvo::ui::qt::Splitter* m_splitter;
    kvo::ui::qt::Frame* m_innerFrame;
    kvo::ui::qt::VBoxLayout* m_innerLayout;
    kvo::ui::qt::AutoQPointer<kvo::ui::qt::DetailPanel> m_detailPanel;
    bool m_descriptionVisible = true;
    uint32_t m_panelClassUid = 0;
    kvo::ui::qt::AutoQPointer<BreadcrumbWidget> m_breadcrumb;
    bool m_pathGuard = false;
};

} // namespace kvo::ui::qt::base
