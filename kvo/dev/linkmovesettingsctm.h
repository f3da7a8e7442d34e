// kvo/dev/linkmovesettingsctm.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::dev {

// The stored link-move settings. It declares no elements of its own; a movement change from a
// sub-record ends here.
class LinkMoveSettingsCtm : public base::Structured
{
public:
    LinkMoveSettingsCtm() = default;
    LinkMoveSettingsCtm(const LinkMoveSettingsCtm& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void onNotifyBack(base::Event* event) override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

} // namespace kvo::dev
