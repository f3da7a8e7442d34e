// kvo/base/parameters/text/windowsdirectoryparameter.h
#pragma once

#include "kvo/base/parameters/text/pathparameter.h"

namespace kvo::base {

// A folder setting: the folder must exist.
class WindowsDirectoryParameter : public PathParameter
{
public:
    // The result for a text that does not lead to an existing folder, and the only code for which
    // this class has a message.
    static constexpr int MustExist = 5;

    // There is no value list argument, in keeping with setValueList, which refuses one.
    WindowsDirectoryParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                              const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                              const std::wstring& caption, int browseMode, const kvo::os::WindowsPath& defaultPath);
    WindowsDirectoryParameter(const WindowsDirectoryParameter& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Reads the default from the array and gives it the forced case, without checking that the
    // folder exists.
    void fromArray(const Array& array, bool notify) override;

    // A folder setting has no list of choices: "Function not implemented.".
    void setValueList(const SmartItem<Array>& valueList, const kvo::Iid& originator) override;

    SmartItem<Parameter> clone() const override;
    // Corrects the letter case only; a folder that has gone missing is not noticed here.
    void checkValues(Array& values, const kvo::Iid& originator) override;
    // Reads the entry and shows it in the forced case without storing that form.
    std::wstring editValueToWString(Array& values, unsigned index) const override;
    // 0 for an existing folder, else 5.
    int validateEditValue(const std::wstring& text) const override;
    void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const override;
    // Looks for the folder only when check is true. On MustExist the entry keeps its old path.
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override;

    // May send a report for the default before the one for memberKey is handled.
    void onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator) override;
};

} // namespace kvo::base
