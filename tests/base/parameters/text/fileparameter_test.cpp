/*
 * Covers the file and directory parameters, whose values are StorableWindowsPath objects inside an
 * Array. A text passes through default extension, forced case and base folder before it is checked
 * and stored. Relative paths are resolved through a PathProvider, which can belong to the stored
 * value or to the parameter's default. Showing a value makes the file parameter follow that
 * value's provider, and a move of the folder then comes out as a change of the parameter. The
 * helpers build parameters and values under the common key "file".
 */
#include "tests/base/parameters/text/textparametertestsupport.h"
#include "tests/support/tempdir.h"

#include "kvo/base/array/array.h"
#include "kvo/base/events/modificationevent.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/text/pathprovider.h"
#include "kvo/base/parameters/text/windowsdirectoryparameter.h"
#include "kvo/base/parameters/text/windowsfileparameter.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/base/values/storablevalue.h"
#include "kvo/base/values/valuetype.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace kvo::base;
using kvo::os::WindowsPath;
using kvo::test::failureMessageOf;
using kvo::test::ParameterChangeLog;

namespace {

// Identity passed to calls that change something, compared again where the events are checked.
const kvo::Iid originator;

// A base folder that can move, telling its listeners when it does.
class DataFolder : public SmartWeakBodyTmpl<kvo::os::Mutex>, public PathProvider
{
public:
    explicit DataFolder(const std::wstring& base = L"C:\\Data") : m_base(base) {}
    WindowsPath getBasePath() override { return m_base; }

    // The new folder is stored before the event goes out, so a listener that asks for the base
    // path gets the new one. The cause travels along as the event's originator.
    void moveTo(const std::wstring& base, const kvo::Iid& cause)
    {
        m_base = WindowsPath(base);
        SmartItem<ModificationEvent> event(new ModificationEvent(kvo::Iid(), cause, 0, 0));
        getModificationEvents().send(*event);
    }

private:
    WindowsPath m_base;
};

// The test tables fill this by position, so the order of the members matters: {true, false, true,
// false} means mustExist and createPrompt.
struct Flags
{
    bool mustExist = false;
    bool overwritePrompt = false;
    bool createPrompt = false;
    bool emptyAllowed = false;
};

// The first filter entry begins with "*.txt", which makes ".txt" the extension added to names
// without one. The fixed 2 is the browse mode and has no part in the checks.
SmartItem<WindowsFileParameter> fileParameter(Flags flags = {}, int displayMode = 0,
                                              const std::wstring& defaultPath = L"")
{
    FileFilter filter(L"Text", L"*.txt *.log");
    filter.addFilter(L"All files", L"*.*");
    return SmartItem<WindowsFileParameter>(new WindowsFileParameter(
        L"file", L"File", true, true, L"", L"", L"", 2, displayMode, L"Open", filter, 0, flags.mustExist,
        flags.overwritePrompt, flags.createPrompt, flags.emptyAllowed, WindowsPath(defaultPath)));
}

// Builds an array with one path under "file", the identifier that fileParameter uses. Without a
// provider the path has no base folder to be shown against or resolved in.
SmartItem<Array> valuesWith(const std::wstring& path, PathProvider* provider = nullptr)
{
    SmartItem<StorableWindowsPath> stored(new StorableWindowsPath);
    stored->setPathProvider(provider);
    stored->setPath(WindowsPath(path));
    SmartItem<Array> values(new Array);
    values->addValue(L"file", new StorableValue(SmartItem<Storable>(stored)), kvo::Iid::none());
    return values;
}

// Reads the path at index 0 as it is held, without the display mode or the case rule. A value of
// another type throws std::bad_cast.
std::wstring storedPath(Array& values)
{
    return dynamic_cast<StorableWindowsPath&>(*values.getStorable(0u)).getPath().toWString();
}

// Gives the object inside the parameter and not a copy, so a provider set on it takes effect in
// later checks. The reference must not be used after the default is replaced or the parameter is
// gone.
StorableWindowsPath& defaultPathOf(Parameter& parameter)
{
    return dynamic_cast<StorableWindowsPath&>(*parameter.getDefaultValue()->getStorable());
}

// The folders are made first because opening a stream does not create them. The content does not
// matter; the checks ask whether the file exists.
void writeFile(const std::string& path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
}

} // namespace

TEST(WindowsFileParameter, EditTextWithoutExtensionGetsTheDefaultExtension)
{
    SmartItem<WindowsFileParameter> parameter = fileParameter();
    SmartItem<Array> values = valuesWith(L"");
    const struct { const wchar_t* text; bool check; const wchar_t* stored; } cases[] = {
        {L"C:\\out\\report", false, L"C:\\out\\report.txt"},
        {L"C:\\out\\report.csv", false, L"C:\\out\\report.csv"},
        {L"C:\\out\\report", true, L"C:\\out\\report.txt"},   // the checked path is the stored path
        {L"", false, L""},
    };
    // One array serves for all cases, each overwriting the path of the one before. The paths need
    // not exist, because no flag is set, and an empty text stays empty instead of becoming ".txt".
    for (const auto& c : cases) {
        EXPECT_EQ(parameter->setWStringValue(c.text, *values, c.check, originator), 0) << c.text;
        EXPECT_EQ(storedPath(*values), c.stored) << c.text;
    }
}

TEST(WindowsFileParameter, WildcardExtensionOfAllFilesIsNotAdded)
{
    std::unique_ptr<kvo::Identifiable> object(StorableFactory::create(0x2000F));
    auto* parameter = dynamic_cast<WindowsFileParameter*>(object.get());
    ASSERT_NE(parameter, nullptr);
    // The path is passed by reference and would be extended in place. For the pattern "*.*" the
    // call returns false and leaves it alone, so no file gets an asterisk in its name.
    WindowsPath path(L"C:\\report");
    EXPECT_FALSE(parameter->appendDefaultExtension(path));
    EXPECT_EQ(path.toWString(), L"C:\\report");
}

TEST(WindowsFileParameter, PathChecksGiveTheirCodesInOrder)
{
    kvo::test::TempDir temp;
    writeFile(temp.systemRoot() + "/Data/exists.txt");
    // 5 means the file must exist but does not, 1000 asks whether to create it, 1001 whether to
    // overwrite it, and 0 passes. An empty text passes where emptyAllowed is set and otherwise
    // counts as a missing file if mustExist is on.
    const struct { Flags flags; const wchar_t* text; int code; } cases[] = {
        {{true, false, true, false}, L"C:\\Data\\missing.txt", 5},      // must exist wins over create
        {{false, false, true, false}, L"C:\\Data\\missing.txt", 1000},
        {{false, true, false, false}, L"C:\\Data\\exists.txt", 1001},
        {{false, true, false, false}, L"C:\\Data\\missing.txt", 0},
        {{true, false, false, false}, L"C:\\Data\\exists.txt", 0},
        {{true, false, false, false}, L"C:\\Data\\exists", 0},          // tested with its default extension
        {{true, false, false, false}, L"C:\\Data", 5},                  // a folder is no file
        {{}, L"C:\\Data\\missing.txt", 0},
        {{true, false, false, true}, L"", 0},
        {{true, false, false, false}, L"", 5},
    };
    for (const auto& c : cases) {
        SmartItem<WindowsFileParameter> parameter = fileParameter(c.flags);
        EXPECT_EQ(parameter->validateWString(c.text), c.code) << c.text;
    }
}

TEST(WindowsFileParameter, RelativeTextIsTestedBelowTheBaseFolder)
{
    kvo::test::TempDir temp;
    writeFile(temp.systemRoot() + "/Data/exists.txt");
    SmartItem<DataFolder> folder(new DataFolder);
    SmartItem<WindowsFileParameter> parameter = fileParameter({true, false, false, false});
    // Validating gets nothing but the text, so the folder for relative names has to come from the
    // parameter's own default value.
    defaultPathOf(*parameter).setPathProvider(folder.get());
    EXPECT_EQ(parameter->validateWString(L"exists.txt"), 0);
    // Both steps work together here: "exists" becomes "exists.txt" and is then looked up below
    // C:\Data.
    EXPECT_EQ(parameter->validateWString(L"exists"), 0);
    EXPECT_EQ(parameter->validateWString(L"missing.txt"), 5);

    // The stored value is resolved against the same folder when the text is taken.
    SmartItem<Array> values = valuesWith(L"", folder.get());
    EXPECT_EQ(parameter->setWStringValue(L"exists", *values, true, originator), 0);
    // The full path is stored, not the typed text, so the value no longer depends on where the
    // folder is later.
    EXPECT_EQ(storedPath(*values), L"C:\\Data\\exists.txt");
}

TEST(WindowsFileParameter, DisplayModesShowThePathAgainstTheBaseFolder)
{
    SmartItem<DataFolder> folder(new DataFolder);
    // Modes 0 and 1 show the whole path. Mode 2 shortens a file that lies directly in the base
    // folder, and mode 3 also one in a folder below it. Paths outside the base folder stay whole
    // in each mode.
    const struct { int mode; const wchar_t* path; const wchar_t* shown; } cases[] = {
        {0, L"C:\\Data\\a.txt", L"C:\\Data\\a.txt"},
        {1, L"C:\\Data\\a.txt", L"C:\\Data\\a.txt"},
        {2, L"C:\\Data\\a.txt", L"a.txt"},
        {2, L"c:\\DATA\\a.txt", L"a.txt"},             // compared without regard to case
        {2, L"C:\\Other\\a.txt", L"C:\\Other\\a.txt"},
        {2, L"C:\\Data\\sub\\a.txt", L"C:\\Data\\sub\\a.txt"},
        {3, L"C:\\Data\\sub\\a.txt", L"sub\\a.txt"},
        {3, L"D:\\a.txt", L"D:\\a.txt"},
    };
    for (const auto& c : cases) {
        SmartItem<WindowsFileParameter> parameter = fileParameter({}, c.mode);
        EXPECT_EQ(parameter->valueToWString(*valuesWith(c.path, folder.get())), c.shown) << c.mode << c.path;
        // Without a provider every mode shows the path as held.
        EXPECT_EQ(parameter->valueToWString(*valuesWith(c.path)), c.path) << c.mode << c.path;
    }
}

TEST(WindowsFileParameter, ReportsWhenTheBaseFolderOfTheShownValueMoves)
{
    SmartItem<DataFolder> first(new DataFolder);
    SmartItem<DataFolder> second(new DataFolder(L"C:\\Other"));
    SmartItem<WindowsFileParameter> parameter = fileParameter({}, 2);
    // Nothing is followed at first; the link is made when a value with a provider is shown.
    EXPECT_EQ(parameter->getFollowedProvider(), nullptr);
    ParameterChangeLog changes(*parameter);

    SmartItem<Array> values = valuesWith(L"C:\\Data\\a.txt", first.get());
    EXPECT_EQ(parameter->valueToWString(*values), L"a.txt");
    EXPECT_EQ(parameter->getFollowedProvider(), first.get());
    const kvo::Iid cause;
    // The move reaches the parameter through the followed folder and is passed on as a change with
    // the same originator.
    first->moveTo(L"C:\\Moved", cause);
    ASSERT_EQ(changes.changes().size(), 1u);
    EXPECT_EQ(changes.changes()[0].key, L"Base directory changed");
    EXPECT_EQ(changes.changes()[0].originator, cause);
    // A move whose originator is Iid::none() is not reported, so the count stays at one.
    first->moveTo(L"C:\\Data", kvo::Iid::none());
    EXPECT_EQ(changes.changes().size(), 1u);

    // Showing a value of another folder moves the link there.
    parameter->valueToWString(*valuesWith(L"C:\\Other\\b.txt", second.get()));
    // One provider is followed at a time. After the switch, moving the first folder has no effect
    // and moving the second adds the next change.
    EXPECT_EQ(parameter->getFollowedProvider(), second.get());
    first->moveTo(L"C:\\Elsewhere", cause);
    EXPECT_EQ(changes.changes().size(), 1u);
    second->moveTo(L"C:\\Elsewhere", cause);
    EXPECT_EQ(changes.changes().size(), 2u);
}

TEST(WindowsFileParameter, DestroyedParameterLeavesTheFolderItFollowed)
{
    SmartItem<DataFolder> folder(new DataFolder);
    {
        // The inner block ends the life of the parameter and its copy while the folder lives on.
        SmartItem<WindowsFileParameter> parameter = fileParameter();
        parameter->valueToWString(*valuesWith(L"C:\\Data\\a.txt", folder.get()));
        SmartItem<Parameter> copy = parameter->clone();
        // The copy does not take over the link; it would have to show a value itself to follow a
        // folder.
        EXPECT_EQ(dynamic_cast<WindowsFileParameter&>(*copy).getFollowedProvider(), nullptr);
    }
    folder->moveTo(L"C:\\Moved", originator);   // nobody listens any more
    // A listener left behind would be called on a destroyed parameter at the next move, so the
    // destructor has to remove it.
    EXPECT_FALSE(folder->getModificationEvents().hasListeners());
}

TEST(WindowsFileParameter, CheckGivesTheStoredValueExtensionCaseAndTheDefaultsFolder)
{
    SmartItem<DataFolder> folder(new DataFolder);
    SmartItem<WindowsFileParameter> parameter = fileParameter();
    // The value below has no provider of its own, so the one it holds afterwards can only have
    // come from this default.
    defaultPathOf(*parameter).setPathProvider(folder.get());
    parameter->setCharacterCase(CharacterCaseProperty::Upper, kvo::Iid::none());
    SmartItem<Array> values = valuesWith(L"c:\\data\\notes");
    // Checking changes the stored value in place. "c:\data\notes" first lacks an extension and
    // gets ".txt", and the whole path, extension included, ends up in upper case.
    parameter->checkValues(*values, originator);
    auto& stored = dynamic_cast<StorableWindowsPath&>(*values->getStorable(0u));
    EXPECT_EQ(stored.getPath().toWString(), L"C:\\DATA\\NOTES.TXT");
    EXPECT_EQ(stored.getPathProvider().first, folder.get());
}

TEST(WindowsFileParameter, ForcedCaseChangesTheDefaultPath)
{
    SmartItem<WindowsFileParameter> parameter = fileParameter({}, 0, L"c:\\logs\\today");
    ParameterChangeLog changes(*parameter);
    parameter->setCharacterCase(CharacterCaseProperty::Upper, originator);
    // The default is brought in line as soon as the case is set, extension included:
    // "c:\logs\today" becomes "C:\LOGS\TODAY.TXT".
    EXPECT_EQ(parameter->getDefaultPath().toWString(), L"C:\\LOGS\\TODAY.TXT");
    // The order is part of the check: first an event with the null identity, then the new default
    // and last the case itself, the latter two under their keys.
    ASSERT_EQ(changes.changes().size(), 3u);
    EXPECT_EQ(changes.changes()[0].originator, kvo::Iid::null());
    EXPECT_EQ(changes.changes()[1].key, L"default");
    EXPECT_EQ(changes.changes()[1].originator, originator);
    EXPECT_EQ(changes.changes()[2].key, L"characterCase");
}

TEST(WindowsFileParameter, StoredFormRoundTripsAndReadsWithDisplayModeZero)
{
    SmartItem<WindowsFileParameter> parameter(new WindowsFileParameter(
        L"file", L"File", true, false, L"", L"", L"", 1, 3, L"Pick", FileFilter(L"Logs", L"*.log"), 0, true, false,
        true, true, WindowsPath(L"C:\\a\\b")));
    // Setting the case also adapts the default, so what gets stored is already "c:\a\b.log" and
    // not the path given above.
    parameter->setCharacterCase(CharacterCaseProperty::Lower, kvo::Iid::none());
    SmartItem<Array> stored = parameter->toArray();
    // The display mode is left out of the stored form. This parameter was built with 3, and the
    // one read back has 0.
    EXPECT_FALSE(stored->contains(L"displayMode"));

    SmartItem<WindowsFileParameter> read(dynamic_cast<WindowsFileParameter*>(StorableFactory::create(0x2000F)));
    ParameterChangeLog changes(*read);
    read->fromArray(*stored, true);
    EXPECT_EQ(read->getDisplayMode(), 0);
    EXPECT_EQ(read->getBrowseMode(), 1);
    EXPECT_EQ(read->getCaption(), L"Pick");
    EXPECT_EQ(read->getCharacterCase(), CharacterCaseProperty::Lower);
    EXPECT_TRUE(read->getMustExist());
    EXPECT_FALSE(read->getOverwritePrompt());
    EXPECT_TRUE(read->getCreatePrompt());
    EXPECT_TRUE(read->getEmptyAllowed());
    EXPECT_EQ(read->getFilter().getFilters(), L"All files (*.*)");   // the filter is not stored
    EXPECT_EQ(read->getDefaultPath().toWString(), L"c:\\a\\b.log");  // cased and extended when the case was set
    // The last event is looked at because reading may send others before it. The check for an
    // empty list must stop the test here, since back() needs an element.
    ASSERT_FALSE(changes.changes().empty());
    EXPECT_EQ(changes.changes().back().key, L"");
    // As with other parameters, reading with notification ends in an event with an empty key that
    // names the parameter itself.
    EXPECT_EQ(changes.changes().back().originator, read->getIid());

    // A stored default that breaks the rules is brought in line, and the stored tree is left alone.
    auto& storedDefault = dynamic_cast<StorableWindowsPath&>(*stored->getStorable(L"default"));
    // The path is changed inside the stored tree, behind the parameter's back, to one that breaks
    // the lower case rule stored next to it.
    storedDefault.setPath(WindowsPath(L"C:\\X\\Y"));
    read->fromArray(*stored, false);
    EXPECT_EQ(read->getDefaultPath().toWString(), L"c:\\x\\y");   // its own filter adds no extension
    // The parameter must work on its own copy. If it shared the path object, lowering the case on
    // reading would also change the stored tree.
    EXPECT_EQ(storedDefault.getPath().toWString(), L"C:\\X\\Y");
}

TEST(WindowsFileParameter, MessagesOfTheCheckCodes)
{
    SmartItem<WindowsFileParameter> parameter = fileParameter();
    // Each code has its own text and its own three numbers for the kind of message. The two
    // questions, 1000 and 1001, share theirs.
    const struct { int code; const wchar_t* text; MessageKind kind; } cases[] = {
        {4, L"The specified filename is invalid. Do you want to correct it?", {4, 3, 0}},
        {5, L"The specified file does not exist. Please specify an existing filename", {2, 6, 0}},
        {1000, L"The specified file does not exist. Do you want to create it?", {2, 4, 3}},
        {1001, L"The specified file already exists. Do you want to overwrite it?", {2, 4, 3}},
    };
    for (const auto& c : cases) {
        std::wstring message;
        MessageKind kind;
        parameter->getValueValidationMessage(c.code, message, kind);
        EXPECT_EQ(message, c.text) << c.code;
        EXPECT_EQ(kind, c.kind) << c.code;
    }
    std::wstring message;
    MessageKind kind;
    // A code without a text of its own throws, here 2. The message is compared by address, so it
    // must be the catalogue object itself and not one with equal text.
    EXPECT_EQ(failureMessageOf([&] { parameter->getValueValidationMessage(2, message, kind); }),
              &msg::InvalidArgument);
    // Paths are free input, so a list of values cannot be set.
    EXPECT_EQ(failureMessageOf([&] { parameter->setValueList(SmartItem<Array>(new Array), originator); }),
              &msg::FunctionNotImplemented);
}

TEST(WindowsFileParameter, PathsAreEditedAsWideText)
{
    // Although the value is a storable object, editors are told to expect one wide text with no
    // quantity.
    const TypeInfoList types = fileParameter()->getTypeInfo();
    ASSERT_EQ(types.getSize(), 1u);
    EXPECT_EQ(types.get(0).getType(), ValueTypeCode::WString);
    EXPECT_EQ(types.get(0).getQuantityId(), 0);
}

TEST(WindowsDirectoryParameter, OnlyAnExistingFolderPasses)
{
    kvo::test::TempDir temp;
    writeFile(temp.systemRoot() + "/Data/exists.txt");
    SmartItem<WindowsDirectoryParameter> parameter(new WindowsDirectoryParameter(
        L"folder", L"Folder", true, true, L"", L"", L"", L"Choose", 1, WindowsPath(L"C:\\")));
    EXPECT_EQ(parameter->validateWString(L"C:\\Data"), 0);
    // The path exists but is a file, which counts the same as a missing folder.
    EXPECT_EQ(parameter->validateWString(L"C:\\Data\\exists.txt"), 5);
    EXPECT_EQ(parameter->validateWString(L"C:\\Missing"), 5);

    SmartItem<Array> values(new Array);
    values->addValue(L"folder", new StorableValue(SmartItem<Storable>(new StorableWindowsPath)), kvo::Iid::none());
    // With the check switched on the text is refused with 5. With it off the same text is taken,
    // so a stored folder need not exist.
    EXPECT_EQ(parameter->setWStringValue(L"C:\\Missing", *values, true, originator), 5);
    EXPECT_EQ(parameter->setWStringValue(L"C:\\Missing", *values, false, originator), 0);
    EXPECT_EQ(parameter->valueToWString(*values), L"C:\\Missing");
    parameter->setCharacterCase(CharacterCaseProperty::Upper, originator);
    // The value was stored before the case was set and shows in upper case without being set
    // again, so the case rule also applies when showing.
    EXPECT_EQ(parameter->valueToWString(*values), L"C:\\MISSING");

    std::wstring message;
    MessageKind kind;
    parameter->getValueValidationMessage(5, message, kind);
    EXPECT_EQ(message, L"The specified directory does not exist. Please specify an existing directory");
    EXPECT_EQ(kind, (MessageKind{2, 6, 0}));
    // 1000 is a question about creating files. The directory parameter does not know it and
    // throws, although the file parameter has a text for it.
    EXPECT_EQ(failureMessageOf([&] { parameter->getValueValidationMessage(1000, message, kind); }),
              &msg::InvalidArgument);
    EXPECT_EQ(failureMessageOf([&] { parameter->setValueList(SmartItem<Array>(new Array), originator); }),
              &msg::FunctionNotImplemented);
}

TEST(WindowsDirectoryParameter, FactoryAndStoredForm)
{
    std::unique_ptr<kvo::Identifiable> object(StorableFactory::create(0x20078));
    auto* made = dynamic_cast<WindowsDirectoryParameter*>(object.get());
    ASSERT_NE(made, nullptr);
    // A new object from the factory has browse mode 1 and an empty path, which is what the reading
    // below has to replace.
    EXPECT_EQ(made->getBrowseMode(), 1);
    EXPECT_EQ(made->getDefaultPath().toWString(), L"");
    EXPECT_TRUE(made->isSubclassOf(0x20025));

    // Mode 7 differs from the factory's 1, so finding it after reading shows that the browse mode
    // is stored.
    SmartItem<WindowsDirectoryParameter> parameter(new WindowsDirectoryParameter(
        L"folder", L"Folder", true, true, L"", L"", L"", L"Choose", 7, WindowsPath(L"C:\\Tools")));
    SmartItem<Array> stored = parameter->toArray();
    SmartItem<WindowsDirectoryParameter> read(
        dynamic_cast<WindowsDirectoryParameter*>(StorableFactory::create(0x20078)));
    read->fromArray(*stored, false);
    EXPECT_EQ(read->getBrowseMode(), 7);
    EXPECT_EQ(read->getCaption(), L"Choose");
    EXPECT_EQ(read->getDefaultPath().toWString(), L"C:\\Tools");
    EXPECT_EQ(read->getClassName(), L"WindowsDirectoryParameter");
}
