// kvo/base/parameters/text/windowsfileparameter.h
#pragma once

#include "kvo/base/parameters/text/fileparameterbase.h"

namespace kvo::os {
class WindowsPath;
}

namespace kvo::base {

class ModificationEvent;

// A file path setting. It follows the base folder of the path provider of the value it last
// showed, so that editors show the path again when that folder changes.
class WindowsFileParameter : public FileParameterBase
{
public:
    WindowsFileParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                         const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                         int browseMode, int displayMode, const std::wstring& caption, const FileFilter& filter,
                         int defaultFilterIndex, bool mustExist, bool overwritePrompt, bool createPrompt,
                         bool emptyAllowed, const kvo::os::WindowsPath& defaultPath);
    // The copy follows no base folder until it shows a value.
    WindowsFileParameter(const WindowsFileParameter& other);
    ~WindowsFileParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    void fromArray(const Array& array, bool notify) override;

    SmartItem<Parameter> clone() const override;
    void checkValues(Array& values, const kvo::Iid& originator) override;
    std::wstring editValueToWString(Array& values, unsigned index) const override;
    int validateEditValue(const std::wstring& text) const override;
    void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const override;
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override;

    void onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator) override;

    // The provider whose base folder this parameter follows; null when none.
    PathProvider* getFollowedProvider() const { return m_followed.first; }

private:
    // Moves the base-folder link; the same provider again changes nothing.
    void follow(const StorableWindowsPath::ProviderPair& provider);
    void onBaseFolderChanged(ModificationEvent& event);

    StorableWindowsPath::ProviderPair m_followed{nullptr, {}};
};

} // namespace kvo::base
