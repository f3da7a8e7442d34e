// kvo/os/win32/com/shelllinkobject.cpp
#include "kvo/os/win32/com/linkfile.h"
#include "kvo/os/win32/com/shellinterfaces.h"
#include "kvo/os/windowspath.h"

#include <atomic>

namespace kvo::os::win32::com {

namespace {

// The in-process link object: it keeps what the setters give it and writes the .lnk file
// itself when saved.
class ShellLinkObject final : public IShellLinkW, public IPersistFile
{
public:
    // The casts matter: the two interfaces lie at different addresses in the object, and callers
    // cast the void pointer straight back to the one they asked for. IUnknown is a base twice, so
    // Unknown is always answered with the IShellLinkW side.
    HRESULT QueryInterface(InterfaceId id, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        switch (id) {
        case InterfaceId::Unknown:
        case InterfaceId::ShellLinkW:
            *object = static_cast<IShellLinkW*>(this);
            break;
        case InterfaceId::PersistFile:
            *object = static_cast<IPersistFile*>(this);
            break;
        default:
            *object = nullptr;
            return E_NOINTERFACE;
        }
        // The pointer handed out carries its own reference, which the caller must release.
        AddRef();
        return S_OK;
    }

    uint32_t AddRef() override { return ++m_count; }

    uint32_t Release() override
    {
        // The count is kept in a local because the member must not be read after the delete.
        const uint32_t count = --m_count;
        if (count == 0)
            delete this;
        return count;
    }

    HRESULT SetPath(const wchar_t* path) override { return assign(m_data.path, path); }
    HRESULT SetArguments(const wchar_t* arguments) override { return assign(m_data.arguments, arguments); }
    HRESULT SetWorkingDirectory(const wchar_t* directory) override
    {
        return assign(m_data.workingDirectory, directory);
    }
    HRESULT SetIconLocation(const wchar_t* iconPath, int iconIndex) override
    {
        m_data.iconIndex = iconIndex;
        return assign(m_data.iconLocation, iconPath);
    }
    HRESULT SetDescription(const wchar_t* description) override
    {
        return assign(m_data.description, description);
    }

    HRESULT Save(const wchar_t* fileName, bool) override
    {
        if (fileName == nullptr)
            return E_INVALIDARG;
        writeLinkFile(m_data, os::WindowsPath(std::wstring(fileName)));
        return S_OK;
    }

private:
    // Private, so that the object can end only through Release.
    ~ShellLinkObject() override = default;

    // Copies the text, so the caller's buffer may go afterwards; null leaves the field unchanged.
    static HRESULT assign(std::wstring& field, const wchar_t* text)
    {
        if (text == nullptr)
            return E_INVALIDARG;
        field = text;
        return S_OK;
    }

    // Starts at 1 for the reference that createShellLinkObject hands to its caller without an
    // AddRef.
    std::atomic<uint32_t> m_count{1};
    LinkFileData m_data;
};

} // namespace

HRESULT createShellLinkObject(IShellLinkW** link)
{
    if (link == nullptr)
        return E_POINTER;
    *link = new ShellLinkObject();
    return S_OK;
}

} // namespace kvo::os::win32::com
