// kvo/mch/cmm/customdatatool.h
#pragma once

#include <memory>
#include <string>

#include "kvo/base/settings/lockguard.h"
#include "kvo/dev/qualif/qualificationtool.h"
#include "kvo/exception.h"

namespace kvo::mch::cmm {

// A qualification tool that is either a known product or a custom one whose geometry it
// carries itself as custom data (Data, an ArraySupport record). The custom data is kept out of
// the tool's elements, except during a transaction (the Array XML writer writes the tool inside
// one): then it is the sub-record under getCustomDataKey().
template <typename Data>
class CustomDataTool : public dev::qualif::QualificationTool
{
public:
    CustomDataTool() = default;
    // Also copies the custom data.
    CustomDataTool(const CustomDataTool& source, base::CopyInfo* info)
        : QualificationTool(source, info)
        , m_customData(source.m_customData ? new Data(*source.m_customData) : nullptr)
    {
    }

    // False, with the data untouched, while the tool has no custom data.
    bool getCustomData(Data& data) const
    {
        base::ReadLockGuard guard(*this);
        if (!m_customData)
            return false;
        data = *m_customData;
        return true;
    }

    void setCustomData(const Data& data)
    {
        base::WriteLockGuard guard(*this);
        m_customData.reset(new Data(data));
        guard.end();
    }

protected:
    // Whether the tool is a custom one; damaged product elements fail as the Array getters do.
    virtual bool isCustom() = 0;
    virtual const std::wstring& getCustomDataKey() const = 0;
    virtual const std::wstring& getProductKey() const = 0;

    // A custom tool writes its data.
    void onBeginTransaction() override
    {
        if (m_customData && isCustomWithoutFailing() && !contains(getCustomDataKey()))
            addArray(getCustomDataKey(), m_customData->toArray(), kvo::Iid::none());
    }

    void onEndTransaction(bool) override
    {
        if (isCustomWithoutFailing() && contains(getCustomDataKey()))
            remove(getCustomDataKey(), kvo::Iid::none());
    }

    // A custom tool read from stored data takes its geometry out of its elements. What a tool
    // writes reads back as it was: a blank one (no product yet) and a custom one whose geometry
    // was not given yet have none to take; a product that cannot be read is damaged data.
    void onInitialize() override
    {
        if (contains(getProductKey()) && isCustom() && contains(getCustomDataKey())) {
            const base::SmartItem<base::Array> stored = getArray(getCustomDataKey());
            m_customData.reset(new Data(*stored));
            remove(getCustomDataKey(), kvo::Iid::none());
        }
        QualificationTool::onInitialize();
    }

private:
    // The transaction hooks run while the write lock is being taken or given back, where a
    // failure would leave it held: a tool whose product cannot be read counts as not custom.
    bool isCustomWithoutFailing()
    {
        try {
            return isCustom();
        } catch (const kvo::Exception&) {
            return false;
        }
    }

    std::unique_ptr<Data> m_customData;
};

} // namespace kvo::mch::cmm
