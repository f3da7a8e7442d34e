// tools/kvo_payload.cpp
//
// The payload builder: copies an installer stub and appends the ZIP payload that the installer
// reads, "__info__" holding the install script as Array XML under the built-in password and every
// payload file under its own password derived from its entry path.
#include "payloaddescription.h"

#include "kvo/app/install/installlibrary.h"
#include "kvo/app/install/payloadpassword.h"
#include "kvo/app/tob_installer/applicationtables.h"
#include "kvo/base/array/array.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/exception.h"
#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/filemode.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/windowspath.h"
#include "kvo/util/arrayxml.h"
#include "kvo/util/zipfilehandler.h"
#include "kvo/versionnumber.h"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Printed verbatim, to standard output for --help and to standard error when the arguments are
// wrong, so line breaks and column blanks here are what the user sees. The raw literal ends at the
// first closing parenthesis directly followed by a double quote, so that pair must not occur in
// the text. The option names are repeated in main, and both places have to change together.
const char* const usage = R"(usage: kvo_payload --stub FILE --folder DIR --script FILE --output FILE

Writes an installer: a copy of the stub with a ZIP payload appended. The entry "__info__"
holds the install script as Array XML; every other entry is a payload file. All entries are
enciphered with the traditional ZIP encryption (obfuscation, not protection): "__info__" under
the built-in password, each file under the password derived from its entry path.

  --stub FILE     the installer executable (its bytes are copied unchanged)
  --folder DIR    the folder holding the payload files
  --script FILE   the install-script description (below)
  --output FILE   the installer to write (replaced when it exists, only once the new one is
                  complete: a failed run leaves it as it was)

The description is UTF-8 text in sections. Lines are "key = value" (blanks around both are
trimmed); empty lines and lines beginning with '#' or ';' are ignored; a key may appear once per
section.

  [script]                        exactly once
  moduleId = 2                    the software module installed (required)
  caption = Orlane for Talvor     the product caption of the window title (required)
  directory = $${PROGRAM_FILES}\Orlane      the default installation folder (required)
  directoryAlternative = ...      the folder when installed beside an older version
  agreement = one line of text    the licence agreement, or
  agreementFile = licence.txt     a UTF-8 file, relative to the description's folder
  enableUpgradeOfTvScenarios = true         offer the settings upgrade (default false)

  [file]                          one per payload file
  source = bin\app.exe            the file's path below --folder, also its entry name (required)
  destination = bin\app.exe       where it goes; may begin with a folder placeholder; a
                                  relative path lies below the installation folder (required)
  attributes = r                  a lower-case 'r' makes it read-only (required, may be empty)
  targets = main, extra           optional target names

  [link]                          one per shortcut
  name = Orlane                   (required)          nameAlternative = Orlane 2.1
  file = bin\app.exe              the shortcut's target (required)
  description, arguments, workingDirectory, iconFile, iconIndex (optional)
  destinations = $${COMMON_PROGRAMS}\Orlane,$${DESKTOP}     folders, split at "," as written
  destinationsAlternative = ...   the folders used with the alternative
  alternativePresent = true       true/yes/on: the alternative name and folders exist

Folder placeholders: $${WINDOWS} $${SYSTEM} $${APPDATA} $${COMMON_APPDATA} $${DESKTOP}
$${COMMON_DESKTOP} $${STARTUP} $${COMMON_STARTUP} $${STARTMENU} $${COMMON_STARTMENU}
$${PROGRAMS} $${COMMON_PROGRAMS} $${PROGRAM_FILES} $${DOCUMENTS} $${COMMON_DOCUMENTS} $${SENDTO}

Refused, before anything is written: a source given twice (letter case aside), a source outside
the folder, reached through a linked folder or not a regular file, a destination that leaves its
folder through "..".
)";

// Cuts the path at its last '/'. "setup/app.txt" gives "setup" and a bare "app.txt" gives ".", so
// the result is never empty for a relative name. A slash at position 0 is kept, so "/app.txt"
// gives "/" and not an empty string.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// Bridges the command line's native text to the path type that FileStream::open is given in build.
kvo::os::WindowsPath windowsPathOf(const std::string& native)
{
    return kvo::os::WindowsPath(kvo::os::platform::fromNative(native));
}

// Writes at the output's current position and leaves the stream open. build calls it before the
// archive is created on the same stream, which is what puts the stub's bytes ahead of the ZIP
// data.
void copyStub(const std::string& stub, kvo::base::StreamBase& output)
{
    std::ifstream in(stub, std::ios::binary);
    if (!in)
        throw kvo::tools::DescriptionError("cannot read the stub " + stub);
    std::vector<char> buffer(1 << 16);
    // The last read usually comes up short and puts the stream in a failed state, yet it still
    // delivered bytes. Writing by gcount before the condition is tested again keeps that tail: a
    // stub of 70000 bytes is written as 65536 and then 4464. A size that is an exact multiple of
    // the buffer ends with a read of 0 bytes, which is skipped.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (in.gcount() > 0)
            output.write(buffer.data(), static_cast<uint32_t>(in.gcount()));
    }
}

// Stores one payload file under its entry name. The entry takes whatever password the archive
// holds at that moment, so the caller has to set it first.
void copyIntoEntry(kvo::util::ZipfileHandler& archive, const std::wstring& entry, const std::string& native)
{
    // The source is opened before the entry is created, so an unreadable file throws without
    // starting an entry for it.
    std::ifstream in(native, std::ios::binary);
    if (!in)
        throw kvo::tools::DescriptionError("cannot read " + native);
    kvo::base::SmartItem<kvo::base::StreamBase> stream = archive.create(kvo::os::WindowsPath(entry));
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (in.gcount() > 0)
            stream->write(buffer.data(), static_cast<uint32_t>(in.gcount()));
    }
    // Ends this entry before build changes the password and starts the next one.
    stream->close();
}

// Turns an entry name back into the path of its source: folder "payload" and entry "bin\app.exe"
// give "payload/bin/app.exe". Only the local copy is altered, as the entry name itself must keep
// its backslashes for the archive and for the password derived from it.
std::string nativeOf(const std::string& folder, const std::wstring& entry)
{
    std::wstring relative = entry;
    for (wchar_t& c : relative) {
        if (c == L'\\')
            c = L'/';
    }
    return folder + "/" + kvo::os::platform::toNativeText(relative);
}

// Runs in a fixed order: registration, script, stub, "__info__", payload files, commit, close,
// permissions. Failures leave as exceptions, which main turns into exit code 1, so the only value
// returned is 0.
int build(const std::string& stub, const std::string& folder, const std::string& description,
          const std::string& output)
{
    // The XML writer asks the registry for the classes' data versions, and stamps the document
    // with the application's data version, which the installer checks when it reads it.
    kvo::app::installer::registerApplicationTables();
    kvo::app::install::initializeLibrary();
    std::vector<std::wstring> entries;
    // Reading the description and building the script come before the output is opened, so an
    // error in either stops the run with nothing written. The two folders differ: the first is the
    // description's own, used for agreementFile, the second is --folder, used for the sources. The
    // entries list is handed over empty and later drives the copying loop.
    const kvo::base::SmartItem<kvo::base::Array> script =
        kvo::tools::buildScript(kvo::tools::readDescription(description), folderOf(description), folder, entries);

    // The installer is written as a new file beside the output, which it replaces only when
    // complete; a failure leaves the output as it was.
    kvo::base::SmartItem<kvo::base::FileStream> installer(new kvo::base::FileStream);
    installer->open(windowsPathOf(output), kvo::base::FileStream::WriteTruncate);
    copyStub(stub, *installer);
    {
        // The archive writes into the installer stream through a plain pointer, so this block ends
        // its life before the stream is closed. The password given here is the one "__info__"
        // gets, because that entry is created before the first setPassword call.
        kvo::util::ZipfileHandler archive(installer.get(), kvo::app::install::getInfoEntryPassword(), false, true);
        {
            kvo::base::SmartItem<kvo::base::StreamBase> info =
                archive.create(kvo::os::WindowsPath(kvo::app::install::getInfoEntryName()));
            kvo::VersionNumber dataVersion;
            kvo::util::writeArrayAsXml(dataVersion, 0, info, script);
            info->close();
        }
        // Each password is derived from the same entry string that names the file in the archive;
        // the installer must arrive at the same path to open it.
        for (const std::wstring& entry : entries) {
            archive.setPassword(kvo::app::install::getPayloadEntryPassword(kvo::os::WindowsPath(entry)));
            copyIntoEntry(archive, entry, nativeOf(folder, entry));
        }
        // Comes after the last entry is closed and while the installer stream is still open.
        archive.commit();
    }
    installer->close();
    // The installer runs as the stub runs: its execute permissions come along.
    if (!kvo::os::platform::copyExecutePermissions(stub, output))
        throw kvo::tools::DescriptionError("cannot give " + output + " the execute permissions of the stub " + stub);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string stub, folder, description, output;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << usage;
            return 0;
        }
        // Points at the variable that receives the next argument, or at nothing for an unknown
        // option. A repeated option overwrites the earlier value.
        std::string* target = option == "--stub" ? &stub
                              : option == "--folder" ? &folder
                              : option == "--script" ? &description
                              : option == "--output" ? &output
                                                     : nullptr;
        // Also catches a known option in last place, which has no value to take.
        if (!target || i + 1 == argc) {
            std::cerr << "kvo_payload: unexpected argument \"" << option << "\"\n" << usage;
            return 2;
        }
        *target = argv[++i];
    }
    // An option given with an empty value counts as missing too.
    if (stub.empty() || folder.empty() || description.empty() || output.empty()) {
        std::cerr << "kvo_payload: --stub, --folder, --script and --output are required\n" << usage;
        return 2;
    }
    try {
        return build(stub, folder, description, output);
    } catch (const kvo::tools::DescriptionError& error) {
        std::cerr << "kvo_payload: " << error.what() << "\n";
    } catch (const kvo::LogItemBase& error) {
        // Works on a copy of the text, because a leading U+E000, a private-use character, is
        // dropped before the message is converted for the console.
        std::wstring text = error.getText();
        if (!text.empty() && text[0] == L'\xE000')
            text.erase(0, 1);
        std::cerr << "kvo_payload: " << kvo::os::platform::toNativeText(text) << "\n";
    }
    // Reached only after one of the handlers has printed its message. The exit codes are 0 for
    // success or help, 1 for a failed build and 2 for wrong arguments.
    return 1;
}
