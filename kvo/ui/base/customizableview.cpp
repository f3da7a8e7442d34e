/*
 * Keeps an ordered list of weakly held source Arrays and gives them out by index, with inert
 * defaults for the clipboard queries that a derived view may override. addSource supplies the
 * index that getArray later expects; nothing here removes an entry, so an index keeps naming the
 * same source for the view's lifetime.
 */
#include "kvo/ui/base/customizableview.h"

#include "kvo/base/settings/customizable.h"
#include "kvo/base/smartbase.h"
#include "kvo/ui/base/uid.h"

namespace kvo::ui::base {

CustomizableView::CustomizableView() = default;

CustomizableView::~CustomizableView() = default;

uint32_t CustomizableView::getUid() const
{
    return Uid::CustomizableView;
}

bool CustomizableView::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CustomizableView || kvo::base::Array::isSubclassOf(uid);
}

std::wstring CustomizableView::getClassName() const
{
    return L"CustomizableView";
}

int CustomizableView::addSource(kvo::base::Array& source)
{
    m_sources.emplace_back(&source);
    // The new entry is the last one, so the first source answers 0 and the second 1.
    return int(m_sources.size()) - 1;
}

kvo::base::SmartItem<kvo::base::Array> CustomizableView::getArray(int index)
{
    // The range tests must come first, because operator[] does not check its index.
    if (index < 0 || index >= int(m_sources.size()) || m_sources[size_t(index)].isNull())
        kvo::base::SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    return m_sources[size_t(index)].lock();
}

kvo::base::SmartItem<kvo::base::Customizable> CustomizableView::getViewedCustomizable()
{
    return {};
}

bool CustomizableView::isPasteAllowed(unsigned, const kvo::base::Reference&)
{
    return true;
}

bool CustomizableView::pasteCustomizable(kvo::base::Customizable&, const kvo::Iid&)
{
    return false;
}

} // namespace kvo::ui::base
