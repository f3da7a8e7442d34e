// kvo/ui/base/referencevalueview.h
#pragma once

#include "kvo/base/array/array.h"

namespace kvo::base {
class ValueType;
}

namespace kvo::ui::base {

// An Array that stands for a referenced value in a view and says what a copy of it puts on the
// clipboard. The libraries that make such views fill it.
class ReferenceValueView : public kvo::base::Array
{
public:
    ReferenceValueView();
    ~ReferenceValueView() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // A new value for the clipboard (the caller owns it); null when the view offers none.
    virtual kvo::base::ValueType* createTransferableValue();
};

} // namespace kvo::ui::base
