// kvo/base/parameters/text/fileparameterbase.h
#pragma once

#include "kvo/base/parameters/text/filefilter.h"
#include "kvo/base/parameters/text/pathparameter.h"
#include "kvo/base/storage/storablewindowspath.h"

namespace kvo::base {

class PathProvider;

// A file path setting: the file types offered, a default extension, the existence checks that may
// ask the user, and how a path is shown next to its provider's base folder.
class FileParameterBase : public PathParameter
{
public:
    // Codes of the path checks; 5 is also the code of a missing file that must exist.
    static constexpr int InvalidFileName = 4;
    static constexpr int MustExist = 5;
    static constexpr int CreatePrompt = 1000;
    static constexpr int OverwritePrompt = 1001;
    // 0 as held, 1 joined to the base folder, 2 like 1 but only the name when it lies in the base
    // folder, 3 relative to the base folder.
    enum DisplayMode : int { AsHeld = 0, Absolute = 1, NameInBaseFolder = 2, Relative = 3 };

    FileParameterBase(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                      const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                      ValueType* defaultValue, int browseMode, int displayMode, const std::wstring& caption,
                      const FileFilter& filter, int defaultFilterIndex, bool mustExist, bool overwritePrompt,
                      bool createPrompt, bool emptyAllowed);
    FileParameterBase(const FileParameterBase& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // "defaultFilterIndex" and the four flags after the path keys; the display mode and the
    // filter are not stored (reading sets the display mode to 0 and keeps the filter).
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    // A file setting has no list of choices: "Function not implemented.".
    void setValueList(const SmartItem<Array>& valueList, const kvo::Iid& originator) override;

    // The text of a path as the display mode shows it next to the provider's base folder.
    virtual std::wstring formatPathForDisplay(const kvo::os::WindowsPath& path, PathProvider* provider) const;

    // Gives a path without extension the default filter's extension; true when it did.
    bool appendDefaultExtension(kvo::os::WindowsPath& path) const;
    // 0, or the code of the first check the path fails: 5 must exist, 1000 ask to create,
    // 1001 ask to overwrite.
    int checkPath(StorableWindowsPath& value) const;

    int getDisplayMode() const { return m_displayMode; }
    const FileFilter& getFilter() const { return m_filter; }
    int getDefaultFilterIndex() const { return m_defaultFilterIndex; }
    bool getMustExist() const { return m_mustExist; }
    bool getOverwritePrompt() const { return m_overwritePrompt; }
    bool getCreatePrompt() const { return m_createPrompt; }
    bool getEmptyAllowed() const { return m_emptyAllowed; }

    // The path provider of the stored path at the index (-1: this parameter's own value).
    StorableWindowsPath::ProviderPair getPathProvider(Array& values, int index = -1) const;

private:
    int m_displayMode;
    FileFilter m_filter;
    int m_defaultFilterIndex;
    bool m_mustExist;
    bool m_overwritePrompt;
    bool m_createPrompt;
    bool m_emptyAllowed;
};

} // namespace kvo::base
