// kvo/ui/base/customizableview.h
#pragma once

#include <vector>

#include "kvo/base/array/array.h"
#include "kvo/base/weakpointer.h"

namespace kvo::base {
class Customizable;
class Reference;
} // namespace kvo::base

namespace kvo::ui::base {

// An Array that presents one or more source Arrays to a view; it holds its sources weakly, so a
// source may go while the view lives. The libraries that make views fill it.
class CustomizableView : public kvo::base::Array
{
public:
    CustomizableView();
    ~CustomizableView() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Appends a source; answers its index.
    int addSource(kvo::base::Array& source);
    int getSourceCount() const { return int(m_sources.size()); }
    // The source at the index; null when it has gone. An index that names no source, or a
    // source added without Array, is a broken invariant (the fatal exception).
    kvo::base::SmartItem<kvo::base::Array> getArray(int index);

    using kvo::base::Array::getArray;

    // What the parameter clipboard asks of a view; a view that supports none of it keeps these.
    // The settings object the view shows as one, null when it shows none.
    virtual kvo::base::SmartItem<kvo::base::Customizable> getViewedCustomizable();
    // Whether the reference may be pasted into the element at the index.
    virtual bool isPasteAllowed(unsigned index, const kvo::base::Reference& reference);
    // Takes over the content of the settings object; false when the view cannot.
    virtual bool pasteCustomizable(kvo::base::Customizable& source, const kvo::Iid& originator);

private:
    std::vector<kvo::base::WeakPointer<kvo::base::Array>> m_sources;
};

} // namespace kvo::ui::base
