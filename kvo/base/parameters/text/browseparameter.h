// kvo/base/parameters/text/browseparameter.h
#pragma once

#include "kvo/base/parameters/parameter.h"

namespace kvo::base {

// A setting whose editor may offer a browse button next to its text.
class BrowseParameter : public Parameter
{
public:
    // 1 browse only (the text is read-only), 2 typing and browsing; other values typing only.
    enum BrowseMode : int { BrowseOnly = 1, TypeAndBrowse = 2 };

    BrowseParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                    const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                    ValueType* defaultValue, int browseMode);
    BrowseParameter(const BrowseParameter& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // "browseMode" after the common keys.
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    int getBrowseMode() const { return m_browseMode; }

private:
    int m_browseMode;
};

} // namespace kvo::base
