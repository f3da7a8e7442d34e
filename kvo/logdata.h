// kvo/logdata.h
#pragma once

#include <string>

#include "kvo/cloneable.h"

namespace kvo {

// Data attached to a log item.
class LogDataBase : public Cloneable
{
public:
    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    LogDataBase* createClone() const override = 0;

    virtual std::wstring getText() const = 0;
};

// Text data attached to a log item.
class LogDataWString : public LogDataBase
{
public:
    explicit LogDataWString(const std::wstring& text) : m_text(text) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    LogDataWString* createClone() const override;

    std::wstring getText() const override { return m_text; }

private:
    std::wstring m_text;
};

} // namespace kvo
