// kvo/ui/readonly.h
#pragma once

namespace kvo::ui {

// The read-only switch of editing widgets and items.
class ReadOnlyBase
{
public:
    virtual ~ReadOnlyBase();

    virtual bool isReadOnly() const = 0;
    virtual void setReadOnly(bool readOnly) = 0;
};

// A read-only switch that only keeps its flag; writable at first. Classes that must react
// override setReadOnly.
class ReadOnly : public ReadOnlyBase
{
public:
    bool isReadOnly() const override { return m_readOnly; }
    void setReadOnly(bool readOnly) override { m_readOnly = readOnly; }

private:
    bool m_readOnly = false;
};

} // namespace kvo::ui
