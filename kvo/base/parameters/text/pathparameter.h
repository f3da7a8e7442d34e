// kvo/base/parameters/text/pathparameter.h
#pragma once

#include "kvo/base/parameters/text/browseparameter.h"
#include "kvo/base/parameters/text/charactercaseproperty.h"

namespace kvo::os {
class WindowsPath;
}

namespace kvo::base {

class StorableWindowsPath;

// A setting whose value is a path, held as a StorableWindowsPath, with the caption of its browse
// dialog and a forced letter case.
class PathParameter : public BrowseParameter, public CharacterCaseProperty
{
public:
    PathParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                  const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                  ValueType* defaultValue, int browseMode, const std::wstring& caption);
    PathParameter(const PathParameter& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // "caption" and "characterCase" after the browse mode.
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    // One entry: a wide text without quantity, the form in which paths are edited.
    TypeInfoList getTypeInfo() const override;
    void onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator) override;

    using CharacterCaseProperty::applyCharacterCase;
    // True when the path's text changed.
    bool applyCharacterCase(kvo::os::WindowsPath& path) const;

    kvo::os::WindowsPath getDefaultPath() const;
    const std::wstring& getCaption() const { return m_caption; }

protected:
    // The stored path of a value; another kind of value is fatal, and so is an empty one.
    static StorableWindowsPath& pathOf(const SmartItem<Storable>& storable);
    // The default value's stored path.
    StorableWindowsPath& getDefaultStorablePath() const;
    // The stored path under "default" of a stored parameter, as a copy of its own.
    static SmartItem<StorableWindowsPath> readDefaultPath(const Array& array);

private:
    std::wstring m_caption;
};

} // namespace kvo::base
