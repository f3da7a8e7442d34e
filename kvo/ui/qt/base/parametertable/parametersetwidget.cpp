#include "kvo/ui/qt/base/parametertable/parametersetwidget.h"

#include <QColor>
#include <QMenu>
#include <QPalette>

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/iid.h"
#include "kvo/translate.h"
#include "kvo/ui/base/customizableview.h"
#include "kvo/ui/base/uid.h"
#include "kvo/ui/qt/actions/action.h"
#include "kvo/ui/qt/base/parametertable/breadcrumbwidget.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"
#include "kvo/ui/qt/base/parametertable/splittersizememory.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/actions/contextmenu.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/widgets/label.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/actions/qt3contextmenuowner.h"
#include "kvo/ui/qt/actions/qt3popupmenu.h"
#include "kvo/ui/qt/splitter/splitter.h"
#include "kvo/ui/qt/views/detailpanel.h"
#include "kvo/ui/qt/views/globaldetailpanelprovider.h"

namespace kvo::ui::qt::base {

namespace {

const wchar_t* const KeyShowDescription = L"showDescription";

// All three value flag bits.
constexpr kvo::base::ValueTypeFlags AllFlags = 7;

// Set while a path passes between the table and the breadcrumb.
class PathGuard
{
public:
    explicit PathGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~PathGuard() { m_flag = false; }
    PathGuard(const PathGuard&) = delete;
    PathGuard& operator=(const PathGuard&) = delete;

private:
    bool& m_flag;
};

} // namespace

ParameterSetWidget::ParameterSetWidget(int expansionLevel, QWidget* parent, Qt::WindowFlags flags)
    : Frame(parent, flags)
{
    VBoxLayout* layout = new VBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_splitter = new Splitter(this);
    m_splitter->setOrientation(Qt::Vertical);
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    m_innerFrame = new Frame(m_splitter);
    m_splitter->addWidget(m_innerFrame);
    m_innerLayout = new VBoxLayout(m_innerFrame);
    m_innerLayout->setContentsMargins(0, 0, 0, 0);
    m_innerLayout->setSpacing(0);

    m_table = new ParameterSetTable(m_innerFrame, "parameterSetTable");
    m_innerLayout->addWidget(m_table);

    m_descriptionLabel = new Label(m_innerFrame);
    m_descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    m_descriptionLabel->setTextFormat(Qt::RichText);
    m_descriptionLabel->setWordWrap(true);
    m_descriptionLabel->setStyleSheet(std::wstring(L"margin-top: 2px; margin-bottom: 2px;"));
    m_descriptionLabel->hide();
    m_innerLayout->addWidget(m_descriptionLabel);

    // The table asks from inside Qt's event handling, where nothing may unwind.
    connect(m_table, &ParameterSetTable::showDetails, this,
            [this](kvo::base::Parameter& parameter, kvo::base::Array& data, bool readOnly) {
                try {
                    showDetails(parameter, data, readOnly);
                } catch (...) {
                    logCurrentException(KVO_HERE(FNC_showDetails, CLS_ParameterSetWidget));
                }
            });
    connect(m_table, &ParameterSetTable::hideDetails, this, &ParameterSetWidget::hideDetails);
    connect(m_table, &ParameterSetTable::showDescription, this, &ParameterSetWidget::setDescription);
    connect(m_table, &ParameterSetTable::currentPathChanged, this, &ParameterSetWidget::onCurrentPathChanged);

    m_table->setExpansionLevel(expansionLevel);
}

ParameterSetWidget::~ParameterSetWidget() = default;

BreadcrumbWidget* ParameterSetWidget::getBreadcrumb() const
{
    return m_breadcrumb.get();
}

DetailPanel* ParameterSetWidget::getDetailPanel() const
{
    return m_detailPanel.get();
}

void ParameterSetWidget::cancelEditing()
{
    m_table->cancelEdit();
}

void ParameterSetWidget::populateContextMenu(ContextMenu& menu)
{
    Frame::populateContextMenu(menu);
    menu.addSeparator();
    menu.addAction(makeDescriptionEntry(&menu));
}

void ParameterSetWidget::extendContextMenu(Qt3ContextMenuOwner& owner)
{
    Qt3PopupMenu& menu = owner.getPopupMenu();
    menu.addSeparator();
    menu.addAction(makeDescriptionEntry(&menu));
}

QAction* ParameterSetWidget::makeDescriptionEntry(QObject* menu)
{
    auto* entry = new Action(menu);
    if (m_descriptionVisible) {
        entry->setText(kvo::translate(L"Hide Description"));
        entry->setObjectName(QStringLiteral("hideDescriptionAction"));
        entry->setStatusTip(kvo::translate(L"Hides the description"));
    } else {
        entry->setText(kvo::translate(L"Show Description"));
        entry->setObjectName(QStringLiteral("showDescriptionAction"));
        entry->setStatusTip(kvo::translate(L"Shows the description"));
    }
    connect(entry, &QAction::triggered, this, &ParameterSetWidget::toggleDescription);
    return entry;
}

bool ParameterSetWidget::finishEditing(bool silent)
{
    return m_table->finishEdit(silent);
}

void ParameterSetWidget::setParameterSetProvider(kvo::ui::base::ParameterSetProvider* provider,
                                                 const kvo::base::ParameterOptions& options)
{
    m_table->setParameterSetProvider(provider, options);
}

kvo::base::SmartItem<kvo::base::ParameterSet> ParameterSetWidget::getParameterSet() const
{
    return m_table->getParameterSet();
}

void ParameterSetWidget::fillArray(kvo::base::Array& array)
{
    m_splitter->fillArray(array);
    if (array.contains(KeyShowDescription))
        array.remove(KeyShowDescription, kvo::Iid::none());
    array.addBool(KeyShowDescription, m_descriptionVisible, kvo::Iid::none());
}

void ParameterSetWidget::fromArray(const kvo::base::Array& constArray, bool notify)
{
    m_splitter->fromArray(constArray, notify);
    auto& array = const_cast<kvo::base::Array&>(constArray);   // the Array's readers take its lock
    setDescriptionVisible(array.getBool(KeyShowDescription, m_descriptionVisible));
}

void ParameterSetWidget::setReadOnly(bool readOnly)
{
    ReadOnly::setReadOnly(readOnly);
    m_table->setReadOnly(readOnly);
}

void ParameterSetWidget::setDescriptionVisible(bool state)
{
    m_descriptionLabel->setVisible(state && !m_descriptionLabel->text().isEmpty());
    m_descriptionVisible = state;
}

void ParameterSetWidget::toggleDescription()
{
    setDescriptionVisible(!m_descriptionVisible);
}

void ParameterSetWidget::setExpansionLevel(int expansionLevel)
{
    m_table->setExpansionLevel(expansionLevel);
}

void ParameterSetWidget::setTablePaletteBackgroundColor(const QColor& color)
{
    QPalette palette = m_table->palette();
    palette.setBrush(QPalette::All, m_table->backgroundRole(), QBrush(color));
    m_table->setPalette(palette);
}

void ParameterSetWidget::setFlagIndicatorsVisible(bool state, kvo::base::ValueTypeFlags flags)
{
    m_table->setFlagIndicatorsVisible(state, flags);
}

void ParameterSetWidget::setFlagIndicatorsVisible(bool state)
{
    setFlagIndicatorsVisible(state, AllFlags);
}

void ParameterSetWidget::setBreadcrumbVisible(bool state)
{
    if (!state) {
        m_breadcrumb.reset();
        return;
    }
    if (m_breadcrumb.get())
        return;
    // A child of the inner frame, like the table below it.
    m_breadcrumb.reset(new BreadcrumbWidget(m_innerFrame));
    m_breadcrumb->setObjectName(QStringLiteral("breadcrumb"));
    m_innerLayout->insertWidget(0, m_breadcrumb.get());
    connect(m_breadcrumb.get(), &BreadcrumbWidget::pathChanged, this, &ParameterSetWidget::onBreadcrumbPathChanged);
}

bool ParameterSetWidget::isBreadcrumbVisible() const
{
    return m_breadcrumb.get() != nullptr;
}

void ParameterSetWidget::showDetails(kvo::base::Parameter& parameter, kvo::base::Array& data, bool readOnly)
{
    kvo::base::SmartItem<kvo::base::Array> values(&data);
    if (data.isSubclassOf(kvo::ui::base::Uid::CustomizableView))
        values = static_cast<kvo::ui::base::CustomizableView&>(data).getArray(0);
    // An element that is missing (or a view whose source is gone) is a broken invariant.
    kvo::base::SmartItem<kvo::base::Array> element = values->getArray(parameter.getIdentifier(), nullptr);
    const uint32_t uid = element->getUid();

    if (uid == m_panelClassUid && m_detailPanel.get()) {
        m_detailPanel->setData(*values, parameter);
    } else {
        SplitterSizeMemory::remember(m_panelClassUid, *m_splitter);
        m_detailPanel.reset();
        m_panelClassUid = uid;
        m_detailPanel.reset(GlobalDetailPanelProvider::getDetailPanel(m_splitter, parameter, *values));
        // A child made after the splitter was shown stays hidden until it is shown itself.
        m_splitter->insertWidget(1, m_detailPanel.get());
        m_detailPanel->show();
        SplitterSizeMemory::restore(uid, *m_splitter);
    }
    if (m_detailPanel.get())
        m_detailPanel->setReadOnly(readOnly || isReadOnly());
}

void ParameterSetWidget::hideDetails()
{
    SplitterSizeMemory::remember(m_panelClassUid, *m_splitter);
    m_panelClassUid = 0;
    m_detailPanel.reset();
}

void ParameterSetWidget::setDescription(const std::wstring& description)
{
    m_descriptionLabel->setText(description);
    m_descriptionLabel->setVisible(m_descriptionVisible && !description.empty());
}

void ParameterSetWidget::onCurrentPathChanged(const kvo::base::WStringPath& internalPath,
                                              const kvo::base::WStringPath& displayPath)
{
    if (!m_breadcrumb.get() || m_pathGuard)
        return;
    const PathGuard guard(m_pathGuard);
    m_breadcrumb->setPath(internalPath, displayPath);
}

void ParameterSetWidget::onBreadcrumbPathChanged(const kvo::base::WStringPath& internalPath,
                                                 const kvo::base::WStringPath&)
{
    if (m_pathGuard)
        return;
    // Keeps the table's answer from coming back to the bar.
    const PathGuard guard(m_pathGuard);
    try {
        m_table->setCurrentPath(internalPath);
    } catch (...) {
        // A button click: nothing may unwind into Qt.
        logCurrentException(KVO_HERE(FNC_onBreadcrumbPathChanged, CLS_ParameterSetWidget));
    }
}

} // namespace kvo::ui::qt::base
