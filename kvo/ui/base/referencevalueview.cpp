/*
 * Gives the view its class identity and a default that offers nothing to the clipboard. A derived
 * view overrides createTransferableValue to offer a value; a caller must expect null from this
 * one.
 */
#include "kvo/ui/base/referencevalueview.h"

#include "kvo/ui/base/uid.h"

namespace kvo::ui::base {

ReferenceValueView::ReferenceValueView() = default;

ReferenceValueView::~ReferenceValueView() = default;

uint32_t ReferenceValueView::getUid() const
{
    return Uid::ReferenceValueView;
}

bool ReferenceValueView::isSubclassOf(uint32_t uid) const
{
    // Passing the question on to Array makes the uids of the base classes match too.
    return uid == Uid::ReferenceValueView || kvo::base::Array::isSubclassOf(uid);
}

std::wstring ReferenceValueView::getClassName() const
{
    return L"ReferenceValueView";
}

kvo::base::ValueType* ReferenceValueView::createTransferableValue()
{
    return nullptr;
}

} // namespace kvo::ui::base
