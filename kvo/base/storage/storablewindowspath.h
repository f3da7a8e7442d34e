// kvo/base/storage/storablewindowspath.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/storable.h"
#include "kvo/os/windowspath.h"

#include <utility>

namespace kvo::base {

class PathProvider;

// A stored Windows path, kept relative to its provider's base folder where it lies below it.
class StorableWindowsPath : public Storable
{
public:
    using ProviderBody = SmartWeakBodyTmpl<kvo::os::Mutex>;
    using ProviderPair = std::pair<PathProvider*, SmartItem<ProviderBody>>;

    StorableWindowsPath();
    explicit StorableWindowsPath(const kvo::os::WindowsPath& path);
    StorableWindowsPath(const StorableWindowsPath& other);
    StorableWindowsPath& operator=(const StorableWindowsPath&) = delete;
    ~StorableWindowsPath() override;

    // True when a relative path was placed below the provider's base folder.
    bool setPath(const kvo::os::WindowsPath& path);
    const kvo::os::WindowsPath& getPath() const { return m_path; }

    virtual bool setPathProvider(PathProvider* provider);
    virtual ProviderPair getPathProvider() const;

    int compare(const Storable& other) const override;
    SmartItem<Storable> createClone() const override;
    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

private:
    void storeProvider(PathProvider* provider);
    kvo::os::WindowsPath basePath() const;

    kvo::os::WindowsPath m_path;
    PathProvider* m_provider = nullptr;
    SmartItem<ProviderBody> m_providerReference;
};

} // namespace kvo::base
