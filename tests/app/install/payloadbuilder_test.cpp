// The payload builder run end to end: a stub and a folder become an installer whose payload
// Info-ZIP, Python's zipfile, xmllint and the archive facade all read.
#include "kvo/app/install/installfile.h"
#include "kvo/app/install/installlibrary.h"
#include "kvo/app/install/installlink.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/install/payloadpassword.h"
#include "kvo/base/array/array.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/util/archive.h"
#include "kvo/util/arrayxml.h"
#include "tests/support/tempdir.h"
#include "tests/util/ziptesthelpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#ifdef KVO_PAYLOAD_TOOL

using namespace kvo::app::install;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using ziptest::readNative;
using ziptest::run;
using ziptest::writeNative;

namespace {

// Single quotes keep spaces and backslashes literal in the command line. The text must not hold a
// single quote itself, since that would end the quoting early.
std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

// The length comes from the vector, so the bytes need no closing zero before they go into a
// command line.
std::string text(const std::vector<char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A stub, a payload folder and a description in a fresh folder.
class PayloadBuilder : public ::testing::Test
{
protected:
    // The folders are made before the files, from the outer one inwards, because bin can only be
    // created once payload exists.
    void SetUp() override
    {
        initializeLibrary();
        ::mkdir(m_dir.file("payload").c_str(), 0700);
        ::mkdir(m_dir.file("payload/bin").c_str(), 0700);
        // MZ are the two letters a Windows executable starts with. The text is kept in m_stub so
        // that tests can compare the start of the installer with it without reading the stub file
        // again.
        m_stub = "MZ" + ziptest::sample(30000, 3);
        writeNative(m_dir.file("stub.exe"), m_stub);
        writeNative(m_dir.file("payload/bin/app.exe"), ziptest::sample(120000, 9));
        writeNative(m_dir.file("payload/readme.txt"), "Read me.\r\n");
        // The licence holds what a conversion could damage: an accented letter as the UTF-8 bytes
        // C3 A9, a line feed, and the characters &, < and > that XML has to escape. It lies beside
        // script.ini, outside the payload folder.
        writeNative(m_dir.file("licence.txt"), "Terms \xC3\xA9t\xC3\xA9\nsecond line & <more>\n");
    }

    // The given sections are put between a valid [script] and a valid [link] section, so a test
    // varies just the part it is about. A [link] passed in here comes before the standard one.
    std::string describe(const std::string& files) const
    {
        return "# demo\n"
               "[script]\n"
               "moduleId = 2\n"
               "caption = Orlane for Talvor\n"
               "directory = $${PROGRAM_FILES}\\Orlane\n"
               "directoryAlternative = $${PROGRAM_FILES}\\Orlane 2.1\n"
               "agreementFile = licence.txt\n"
               "enableUpgradeOfTvScenarios = yes\n" +
               files +
               "[link]\n"
               "name = Orlane\n"
               "nameAlternative = Orlane 2.1\n"
               "description = Measures\n"
               "file = bin\\app.exe\n"
               "arguments = /profile \"$${COMMON_APPDATA}\\Orlane\"\n"
               "workingDirectory = bin\n"
               "iconFile = bin\\app.exe\n"
               "iconIndex = 2\n"
               "destinations = $${COMMON_PROGRAMS}\\Orlane,$${DESKTOP}\n"
               "destinationsAlternative = $${COMMON_STARTMENU}\\Orlane 2.1\n"
               "alternativePresent = TRUE\n";
    }

    // The two sections differ in what they exercise. The first has the attribute r and a relative
    // destination, the second has empty attributes and a destination that starts with a
    // placeholder and so lies outside the program's own directory.
    static std::string twoFiles()
    {
        return "[file]\nsource = bin\\app.exe\ndestination = bin\\app.exe\nattributes = r\n"
               "[file]\nsource = readme.txt\ndestination = $${COMMON_DOCUMENTS}\\Orlane\\readme.txt\nattributes =\n";
    }

    // The tool's exit status; its messages go to output.
    int build(const std::string& description, std::string* output = nullptr)
    {
        // The description replaces the one of an earlier call, so a test may build several times
        // in the same folder.
        writeNative(m_dir.file("script.ini"), description);
        // Every path is quoted. Callers compare the result with 0 for a finished installer and
        // with 1 for a refused description.
        return run(std::string(KVO_PAYLOAD_TOOL) + " --stub " + quoted(m_dir.file("stub.exe")) + " --folder " +
                       quoted(m_dir.file("payload")) + " --script " + quoted(m_dir.file("script.ini")) +
                       " --output " + quoted(installer()),
                   output);
    }

    // The path alone. The file exists once a build has succeeded or a test has written one there
    // itself.
    std::string installer() const { return m_dir.file("setup.exe"); }

    // Holds the stub, the payload folder, the licence, the description and the installer, so each
    // test works on its own set of files.
    kvo::test::TempDir m_dir;
    std::string m_stub;
};

// An element of "files" or "links": the stored object, or the object rebuilt from its Array by uid.
template <typename T>
SmartItem<T> recordAt(Array& list, unsigned index)
{
    // An element that is already an object just needs the cast, which gives null when the object
    // is not a T.
    if (list.getType(index) == kvo::base::ValueTypeCode::Storable)
        return SmartItem<T>(dynamic_cast<T*>(list.getStorable(index).get()));
    // An element still in array form carries the uid of its class. That uid chooses the class to
    // create, and fromArray then fills the empty object. The uid has to belong to T, because the
    // record is used right after the cast.
    const SmartItem<Array> stored = list.getArray(index);
    SmartItem<T> record(dynamic_cast<T*>(createObject(static_cast<int>(stored->getStorableUid()))));
    record->fromArray(*stored, false);
    return record;
}

} // namespace

TEST_F(PayloadBuilder, EveryEntryPassesInfoZipUnderItsOwnPassword)
{
    std::string output;
    // An assertion rather than an expectation, since the checks below have no meaning without an
    // installer. The tool's messages are shown when it fails.
    ASSERT_EQ(build(describe(twoFiles()), &output), 0) << output;
    // The installer starts with the whole stub unchanged, so the archive data comes after it.
    // Archive readers find a zip directory from the end of the file, which is why unzip can open
    // the installer itself.
    EXPECT_EQ(readNative(installer()).substr(0, m_stub.size()), m_stub);

    // The script entry has a password of its own that takes no path, while the password of a
    // payload file is derived from its path.
    const std::string info = text(getInfoEntryPassword());
    EXPECT_EQ(run("unzip -t -P " + info + " " + quoted(installer()) + " __info__", &output), 0) << output;
    // Each file is given in two spellings: the Windows path from which its password is derived,
    // and the entry name with forward slashes by which unzip finds it.
    const std::pair<const wchar_t*, const char*> entries[] = {{L"bin\\app.exe", "bin/app.exe"},
                                                              {L"readme.txt", "readme.txt"}};
    for (const auto& entry : entries) {
        const std::string password = text(getPayloadEntryPassword(WindowsPath(entry.first)));
        // With -t unzip decrypts and unpacks the entry in memory and compares its checksum, so
        // status 0 means that both password and data are right.
        EXPECT_EQ(run("unzip -t -P " + password + " " + quoted(installer()) + " " + entry.second, &output), 0)
            << output;
        // The __info__ password does not open a payload file.
        EXPECT_NE(run("unzip -t -P " + info + " " + quoted(installer()) + " " + entry.second, &output), 0)
            << entry.second;
    }
    // With -Z1 unzip prints one bare name per line. The exact match fixes the order, script entry
    // first and then the files as described, and shows that no entry is written for the folder
    // bin.
    EXPECT_EQ(run("unzip -Z1 " + quoted(installer()), &output), 0);
    EXPECT_EQ(output, "__info__\nbin/app.exe\nreadme.txt\n");
}

TEST_F(PayloadBuilder, TheInstallerKeepsTheExecutePermissionsOfTheStub)
{
    // The execute bits expected are 0111 for 0755, 0100 for 0700 and none for 0644. The second and
    // third builds meet the installer of the round before, so bits left over from that file would
    // show up as a difference.
    for (const mode_t mode : {mode_t(0755), mode_t(0700), mode_t(0644)}) {
        ASSERT_EQ(::chmod(m_dir.file("stub.exe").c_str(), mode), 0);
        std::string output;
        ASSERT_EQ(build(describe(twoFiles()), &output), 0) << output;
        struct stat info;
        ASSERT_EQ(::stat(installer().c_str(), &info), 0);
        // Just the execute bits are compared, because the read and write bits of the installer
        // need not equal those of the stub.
        EXPECT_EQ(info.st_mode & 0111, mode & 0111) << std::oct << mode;
        // The owner must be able to write the installer, whatever the stub's mode.
        EXPECT_NE(info.st_mode & 0200, 0u);
    }
}

TEST_F(PayloadBuilder, PythonReadsTheScriptAndXmllintAcceptsIt)
{
    std::string output;
    ASSERT_EQ(build(describe(twoFiles()), &output), 0) << output;
    const std::string xml = m_dir.file("info.xml");
    const std::string app = text(getPayloadEntryPassword(WindowsPath(L"bin\\app.exe")));
    // The arguments are the installer, the script password, the file for the XML, the password of
    // app.exe and the original app.exe. The passwords are encoded because zipfile takes bytes. A
    // wrong password, a bad checksum or a failed assert ends Python with a status other than 0,
    // which is all the test has to look at.
    const std::string script =
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "open(sys.argv[3], 'wb').write(z.read('__info__', pwd=sys.argv[2].encode()))\n"
        "assert z.read('bin/app.exe', pwd=sys.argv[4].encode()) == open(sys.argv[5], 'rb').read()\n";
    writeNative(m_dir.file("check.py"), script);
    ASSERT_EQ(run("python3 " + quoted(m_dir.file("check.py")) + " " + quoted(installer()) + " " +
                      text(getInfoEntryPassword()) + " " + quoted(xml) + " " + app + " " +
                      quoted(m_dir.file("payload/bin/app.exe")),
                  &output),
              0)
        << output;
    // With --noout xmllint prints nothing of the document and reports through its status whether
    // it is well formed.
    EXPECT_EQ(run("xmllint --noout " + quoted(xml), &output), 0) << output;
    // The path counts direct children of data, so the 5 also shows that the arrays lie side by
    // side and are not nested in one another.
    EXPECT_EQ(run("xmllint --xpath 'count(/data/arr)' " + quoted(xml), &output), 0) << output;
    EXPECT_EQ(output, "5\n");   // the script, its two lists and the link's two folder lists
    // The two files and the link as stored objects of their classes.
    EXPECT_EQ(run("xmllint --xpath 'count(/data/sto[@uid=3407874])' " + quoted(xml), &output), 0) << output;
    EXPECT_EQ(output, "2\n");
    // In hexadecimal the two uids are 340002 for a file and 340001 for a link, next to the 340004
    // that the script's root array carries.
    EXPECT_EQ(run("xmllint --xpath 'count(/data/sto[@uid=3407873])' " + quoted(xml), &output), 0) << output;
    EXPECT_EQ(output, "1\n");
}

TEST_F(PayloadBuilder, ScriptReadsBackThroughTheArchiveWithEveryFieldEqual)
{
    std::string output;
    ASSERT_EQ(build(describe(twoFiles()), &output), 0) << output;
    SmartItem<kvo::util::ZipArchive> archive(
        new kvo::util::ZipArchive(ziptest::windowsPathOf(installer()), kvo::util::Archive::ReadOnly, false));
    // The password is a state of the archive and applies to what is opened next, so it is set
    // before the script entry is opened and changed before the payload file is extracted.
    archive->setPassword(getInfoEntryPassword());
    const SmartItem<kvo::base::ConversionHandler> handler(new kvo::base::ConversionHandler(true, true));
    const SmartItem<Array> root = kvo::util::readArrayFromXml(archive->open(WindowsPath(getInfoEntryName())), 0,
                                                              handler.get(), nullptr, nullptr);
    // The uid shows that the array read is a script before its fields are taken from it.
    EXPECT_EQ(root->getStorableUid(), 0x340004u);

    InstallScript script;
    script.fromArray(*root, false);
    EXPECT_EQ(script.getModuleId(), 2);
    EXPECT_EQ(script.getCaption(), L"Orlane for Talvor");
    // Placeholders are stored as written and are not resolved at build time. The flag selects the
    // alternative directory.
    EXPECT_EQ(script.getDirectory(false).toWString(), L"$${PROGRAM_FILES}\\Orlane");
    EXPECT_EQ(script.getDirectory(true).toWString(), L"$${PROGRAM_FILES}\\Orlane 2.1");
    // The script holds the text of the licence and not its file name. The bytes C3 A9 have become
    // one character, and the markup characters have survived the XML.
    EXPECT_EQ(script.getAgreement(), L"Terms \u00e9t\u00e9\nsecond line & <more>\n");
    EXPECT_TRUE(script.isUpgradeEnabled());

    Array& files = *script.getFiles();
    ASSERT_EQ(files.getSize(), 2u);
    const SmartItem<InstallFile> app = recordAt<InstallFile>(files, 0);
    EXPECT_EQ(app->getSource().toWString(), L"bin\\app.exe");
    EXPECT_EQ(app->getDestination(), L"bin\\app.exe");
    // The letter r in the description reads back as 2, and the empty attributes of the readme as
    // 8.
    EXPECT_EQ(app->getAttributes(), 2);
    const SmartItem<InstallFile> readme = recordAt<InstallFile>(files, 1);
    EXPECT_EQ(readme->getSource().toWString(), L"readme.txt");
    EXPECT_EQ(readme->getDestination(), L"$${COMMON_DOCUMENTS}\\Orlane\\readme.txt");
    EXPECT_EQ(readme->getAttributes(), 8);

    Array& links = *script.getLinks();
    ASSERT_EQ(links.getSize(), 1u);
    const SmartItem<InstallLink> link = recordAt<InstallLink>(links, 0);
    EXPECT_EQ(link->getName(false), L"Orlane");
    EXPECT_EQ(link->getName(true), L"Orlane 2.1");
    EXPECT_EQ(link->getDescription(), L"Measures");
    EXPECT_EQ(link->getFile().toWString(), L"bin\\app.exe");
    EXPECT_EQ(link->getArguments(), L"/profile \"$${COMMON_APPDATA}\\Orlane\"");
    EXPECT_EQ(link->getWorkingDirectory().toWString(), L"bin");
    EXPECT_EQ(link->getIconFile().toWString(), L"bin\\app.exe");
    EXPECT_EQ(link->getIconIndex(), 2);
    // The description says TRUE here and yes for the upgrade switch, so both spellings have to be
    // understood as true.
    EXPECT_TRUE(link->isAlternativePresent());
    // The comma separates the destinations, and their order is kept. A value without a comma gives
    // a list of one.
    EXPECT_EQ(link->getDestinations(false), (std::vector<std::wstring>{L"$${COMMON_PROGRAMS}\\Orlane", L"$${DESKTOP}"}));
    EXPECT_EQ(link->getDestinations(true), std::vector<std::wstring>{L"$${COMMON_STARTMENU}\\Orlane 2.1"});

    // Stored objects, rebuilt by the reader: the script's own link queries work on them.
    EXPECT_EQ(files.getType(0), kvo::base::ValueTypeCode::Storable);
    EXPECT_EQ(links.getType(0), kvo::base::ValueTypeCode::Storable);
    // The counters start at zero and run through both calls, so they end as totals over the two
    // destination lists: one link under COMMON_PROGRAMS, one on DESKTOP and one under
    // COMMON_STARTMENU.
    int programGroup = 0, desktop = 0, startMenu = 0, other = 0;
    script.countLinkCategories(true, programGroup, desktop, startMenu, other);
    script.countLinkCategories(false, programGroup, desktop, startMenu, other);
    EXPECT_EQ((std::vector<int>{programGroup, desktop, startMenu, other}), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_TRUE(script.hasAlternative());

    // A payload file comes out byte for byte under its derived password.
    archive->setPassword(getPayloadEntryPassword(app->getSource()));
    SmartItem<kvo::base::MemoryStream> data(new kvo::base::MemoryStream(4096));
    archive->extractToStream(app->getSource(), *data);
    // The string is built with an explicit size because the data is binary and may hold zero
    // bytes.
    EXPECT_EQ(std::string(data->getData(), static_cast<size_t>(data->getDataSize())),
              readNative(m_dir.file("payload/bin/app.exe")));
}

TEST_F(PayloadBuilder, RefusesRepeatedSourcesAndDestinationsThatClimbOut)
{
    // BIN\App.exe shows that sources are compared without regard to case. The path
    // a\..\..\readme.txt goes one folder down and two up, so it ends above its start, and a
    // placeholder counts as such a start too. The file ..\stub.exe does exist, so its refusal
    // comes from the form of the path. A key given twice in one section has a different message
    // from a source repeated in a second section.
    const struct { std::string files; const char* message; } cases[] = {
        {twoFiles() + "[file]\nsource = BIN\\App.exe\ndestination = other.exe\nattributes =\n", "given twice"},
        {"[file]\nsource = readme.txt\ndestination = ..\\readme.txt\nattributes =\n", "leaves its folder"},
        {"[file]\nsource = readme.txt\ndestination = a\\..\\..\\readme.txt\nattributes =\n", "leaves its folder"},
        {"[file]\nsource = readme.txt\ndestination = $${PROGRAM_FILES}\\..\\x.txt\nattributes =\n", "leaves its folder"},
        {"[file]\nsource = ..\\stub.exe\ndestination = x.exe\nattributes =\n", "plain relative path"},
        {"[file]\nsource = missing.txt\ndestination = x.txt\nattributes =\n", "not a regular file"},
        {"[file]\nsource = readme.txt\nattributes =\n", "Item 'destination' not found."},
        {"[link]\nname = X\nfile = x.exe\ndestinations = $${DESKTOP}\\..\\..\\Evil\n", "leaves its folder"},
        {"[file]\nsource = readme.txt\nsource = bin\\app.exe\n", "\"source\" is empty or given twice"},
        {"[bogus]\n", "unknown section"},
    };
    for (const auto& c : cases) {
        // Without this a file left by an earlier round could be taken for output of this one. In
        // the first round there is nothing to remove, so the result is ignored.
        std::remove(installer().c_str());
        std::string output;
        EXPECT_EQ(build(describe(c.files), &output), 1) << c.message;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_FALSE(std::ifstream(installer()).good()) << c.message << ": nothing is written";
    }
    // Inside its folder after all.
    std::string output;
    // The path goes down to a, back up, down to b and stays there, so its depth runs 1, 0, 1, 1
    // and never falls below the start. Parts with two dots are therefore allowed as long as they
    // stay inside.
    EXPECT_EQ(build(describe("[file]\nsource = readme.txt\ndestination = a\\..\\b\\.\\readme.txt\nattributes =\n"),
                    &output),
              0)
        << output;
}

TEST_F(PayloadBuilder, RefusesSourcesThroughLinkedFoldersAndKeepsTheOldInstaller)
{
    ::mkdir(m_dir.file("outside").c_str(), 0700);
    writeNative(m_dir.file("outside/secret.txt"), "not for the payload");
    // A link's target is relative to the folder that holds the link, so sub needs one step up and
    // bin/up needs two. Both lead to the existing outside folder, which means the sources can be
    // reached and are refused for the link alone.
    ASSERT_EQ(::symlink("../outside", m_dir.file("payload/sub").c_str()), 0);
    ASSERT_EQ(::symlink("../../outside", m_dir.file("payload/bin/up").c_str()), 0);
    // Stands for an installer of an earlier run, which a refused build must leave untouched.
    writeNative(installer(), "the old installer");
    // One link lies directly in the payload folder and one a level deeper, so the check has to
    // look at each folder on the way.
    const char* const sources[] = {"sub\\secret.txt", "bin\\up\\secret.txt"};
    for (const char* source : sources) {
        std::string output;
        // The bad section follows two good ones, so the refusal has to come before anything
        // replaces the output.
        EXPECT_EQ(build(describe(twoFiles() + "[file]\nsource = " + source + "\ndestination = s.txt\nattributes =\n"),
                        &output),
                  1)
            << source;
        EXPECT_NE(output.find("passes through the linked folder"), std::string::npos) << output;
        EXPECT_EQ(readNative(installer()), "the old installer");
    }
    // A good run replaces it.
    std::string output;
    // The links are still in the payload folder. They do no harm here because the description
    // names no source behind them.
    EXPECT_EQ(build(describe(twoFiles()), &output), 0) << output;
    EXPECT_EQ(readNative(installer()).compare(0, m_stub.size(), m_stub), 0);
}

TEST_F(PayloadBuilder, HelpDescribesTheFormat)
{
    std::string output;
    EXPECT_EQ(run(std::string(KVO_PAYLOAD_TOOL) + " --help", &output), 0);
    EXPECT_NE(output.find("[script]"), std::string::npos);
    EXPECT_NE(output.find("destinationsAlternative"), std::string::npos);
    // Folder, script and output are not given. A wrong command line ends with 2, which keeps it
    // apart from the 1 of a refused description.
    EXPECT_EQ(run(std::string(KVO_PAYLOAD_TOOL) + " --stub x", &output), 2);
}

#endif
