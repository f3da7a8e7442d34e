// kvo/app/installer/payloadscript.cpp
#include "kvo/app/installer/payloadscript.h"

#include "kvo/app/install/installlibrary.h"
#include "kvo/app/install/installlink.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/installer/messages.h"
#include "kvo/base/array/array.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/notranslate.h"
#include "kvo/os/oserror.h"
#include "kvo/util/archive.h"

namespace kvo::app::installer {

namespace {

// The payload is outside input: the pages count the script's links by casting each element, so
// an element of another class is refused here as damaged data.
template <class Expected>
void checkElements(kvo::base::Array& elements, const wchar_t* expectedClass, const kvo::os::WindowsPath& archive)
{
    // Stops at the first element of a wrong class; an empty array passes.
    const unsigned count = elements.getSize();
    for (unsigned i = 0; i < count; ++i) {
        const kvo::base::SmartItem<kvo::base::Storable> element = elements.getStorable(i);
        // The cast also gives null for an empty slot, which is therefore refused too, with an
        // empty class name in the message.
        if (!dynamic_cast<Expected*>(element.get()))
            throw kvo::makeException(msg::UnexpectedEntryClass,
                                     {kvo::app::install::getInfoEntryName(), kvo::os::toPathArgument(archive),
                                      kvo::toNoTranslateText(element ? element->getClassName() : std::wstring()),
                                      expectedClass},
                                     KVO_HERE(FNC_loadScript, CLS_InstallationWizard));
    }
}

} // namespace

// Reads the script entry as a plain array, rebuilds an InstallScript from it and returns it only
// after its links have passed the class check.
kvo::base::SmartItem<kvo::app::install::InstallScript> readPayloadScript(const kvo::os::WindowsPath& applicationPath)
{
    const kvo::base::SmartItem<kvo::util::ZipArchive> archive(
        new kvo::util::ZipArchive(applicationPath, kvo::util::Archive::ReadOnly, false));
    // Has to be set before readArray, which reads the protected entry.
    archive->setPassword(kvo::app::install::getInfoEntryPassword());
    const kvo::base::SmartItem<kvo::base::Array> stored = archive->readArray(
        kvo::os::WindowsPath(kvo::app::install::getInfoEntryName()), 0, nullptr, nullptr, nullptr);
    kvo::base::SmartItem<kvo::app::install::InstallScript> loaded(new kvo::app::install::InstallScript);
    loaded->fromArray(*stored, true);
    // Possible only after fromArray has filled the links. It must also come before the script is
    // handed out: LinkPage counts the links in its constructor, long before createLinks makes its
    // own class check.
    checkElements<kvo::app::install::InstallLink>(*loaded->getLinks(), L"InstallLink", applicationPath);
    return loaded;
}

} // namespace kvo::app::installer
