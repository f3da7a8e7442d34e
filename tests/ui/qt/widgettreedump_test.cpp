/*
 * Renders live Qt object trees as DOT text and checks the result, both in memory and as a saved
 * file. The text tests build a small tree, pass it through dot() and compare whole lines or
 * fragments. The file tests call saveWidgetTreeDump directly or go through the window's context
 * menu; a ModalSteps object created beforehand answers the modal file dialog, so it has to exist
 * before the call that opens it. Failed saves are judged by the old file's content and by what
 * LogCapture recorded.
 */
#include "tests/base/logcapture.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"
#include "tests/ui/qt/dialogs/filechoosersteps.h"
#include "tests/ui/qt/modalsteps.h"
#include "tests/ui/qt/uitestsupport.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "kvo/base/messages.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/storage/textencoders.h"
#include "kvo/base/storage/writer.h"
#include "kvo/os/windowspath.h"
#include "kvo/ui/qt/actions/contextmenu.h"
#include "kvo/ui/qt/dialogs/filechooserdialog.h"
#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/qt/widgettreedump.h"

using kvo::ui::qt::dumpWidgetTreeToDot;
using kvo::ui::qt::WidgetTreeDumpMenu;
using kvo::ui::test::ModalSteps;

namespace {

// The DOT text of an object, through the 7-bit encoder the dump files use.
std::string dot(QObject& object, bool withParents = true, bool withSubtree = true, bool withNonWidgets = true)
{
    // Declared outside the inner scope, because the text is taken from the stream after the writer
    // is gone.
    kvo::base::SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(4096));
    {
        // The writer's life ends with this scope, before the stream is read, so the result does
        // not depend on anything it might hold back until its destruction.
        kvo::base::SmartItem<kvo::base::TextWriter> writer(
            new kvo::base::TextWriter(stream.get(), new kvo::base::Ascii7BitEncoder(0)));
        dumpWidgetTreeToDot(*writer, &object, withParents, withSubtree, withNonWidgets);
    }
    return std::string(stream->getData(), size_t(stream->getDataSize()));
}

// Puts CR LF behind each line, the last one included: lines({"}"}) is "}\r\n", so a dump without
// its final line break does not match.
std::string lines(const std::vector<std::string>& all)
{
    std::string text;
    for (const std::string& line : all)
        text += line + "\r\n";
    return text;
}

// The first lines of the dump of a plain top-level widget with children: up to its cluster's
// attributes.
std::vector<std::string> plainWindowWithChildren()
{
    // The cluster is left open here. Callers add the child lines, if there are any, then "  }" for
    // the cluster and "}" for the graph.
    return {
        "digraph widget {",
        "  graph [ rankdir = LR ];",
        R"(  "w" [ label = "QWidget", color = grey, fontcolor = grey, peripheries = 3 ];)",
        "  subgraph cluster_w {",
        R"(    label = "QWidget";)",
        "    color = white;",
        "    fontcolor = lightgrey;",
    };
}

std::string readFile(const std::string& path)
{
    // Binary mode leaves CR LF as it is, so the text can be compared with dot() byte for byte. A
    // file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& text)
{
    // The temporary stream truncates an existing file and closes it at the end of the statement,
    // so the caller can read the file at once.
    std::ofstream(path, std::ios::binary) << text;
}

// Graphviz's verdict on a file: its exit code, its canonical form on standard output.
kvo::test::ProcessResult graphviz(const std::string& path)
{
    // The canon format prints the parsed graph back without a layout, so a syntax error shows in
    // the exit code and labels can be searched for in the output.
    return kvo::test::runProcess("/usr/bin/dot", {"-Tcanon", path});
}

// Chooses the file in the save dialog; the dialog's start selection, caption and filters are kept.
struct SaveDialogSeen
{
    QString start;
    QString caption;
    QStringList filters;
};

// Returns the step without running it; ModalSteps calls it later with the modal widget. The path
// is copied into the closure, but seen stays a pointer, so its target has to outlive the steps.
ModalSteps::Step saveTo(const std::string& path, SaveDialogSeen* seen = nullptr)
{
    return [path, seen](QWidget* modal) {
        kvo::ui::qt::FileChooserDialog* dialog = kvo::ui::test::fileChooser(modal);
        ASSERT_NE(dialog, nullptr);
        // Read before selectFile changes the selection; afterwards start would hold the test's own
        // path.
        if (seen)
            *seen = {QString::fromStdWString(dialog->getFile().toWString()), dialog->windowTitle(),
                     dialog->getFilters()};
        dialog->selectFile(kvo::os::WindowsPath(kvo::ui::test::windowsPathOf(path)));
        dialog->accept();
    };
}

// As the user would: chooses the dump entry of the window in its context menu and saves to the path.
void dumpThroughContextMenu(QWidget& window, const std::string& path)
{
    // Created before the entry is triggered, so that the step is waiting when the dialog opens.
    ModalSteps steps({saveTo(path)});
    kvo::ui::qt::ContextMenu menu(&window);
    menu.populate();
    // One widget is offered for dumping, so the submenu's entry 0 belongs to the window. The
    // submenu itself is the last action of the populated menu.
    ASSERT_EQ(menu.getDumpWidgets().size(), 1);
    const QMenu* dumpMenu = menu.actions().last()->menu();
    ASSERT_NE(dumpMenu, nullptr);
    dumpMenu->actions().at(0)->trigger();
    // The dialog runs from the event loop, after the menu's own handling of the entry.
    for (int round = 0; round < 500 && steps.done() < 1; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    // The loop gives up after 500 rounds, so a dialog that was not answered shows here as 0 steps.
    EXPECT_EQ(steps.done(), 1u);
}

} // namespace

TEST(WidgetTreeDump, AChildlessWindowIsFourLines)
{
    // With neither parent nor child, just the object's own node "w" is left: no edge and no
    // cluster.
    QWidget window;
    EXPECT_EQ(dot(window), lines({
                               "digraph widget {",
                               "  graph [ rankdir = LR ];",
                               R"(  "w" [ label = "QWidget", color = grey, fontcolor = grey, peripheries = 3 ];)",
                               "}",
                           }));
}

TEST(WidgetTreeDump, AFrameInAWindowShowsItsParentAndItsLabel)
{
    QWidget window;
    // The dump starts at the frame, in the middle of the tree. The window above it becomes "p1"
    // with an edge down to "w", and the label below it becomes "c1" inside the cluster.
    auto* frame = new kvo::ui::qt::Frame(&window);
    frame->setObjectName("main");
    new QLabel("text", frame);
    // The frame's node shows the short class name and its cluster the qualified one. The frame
    // also lacks the grey of the Qt classes. Its object name follows on a second label line, with
    // the break and the quotes escaped.
    EXPECT_EQ(dot(*frame), lines({
                               "digraph widget {",
                               "  graph [ rankdir = LR ];",
                               R"(  "w" [ label = "Frame\n\"main\"", peripheries = 3 ];)",
                               R"(  "p1" [ label = "QWidget", color = grey, fontcolor = grey, peripheries = 2 ];)",
                               R"(  "p1" -> "w" [ label = "" ];)",
                               "  subgraph cluster_w {",
                               R"(    label = "kvo::ui::qt::Frame";)",
                               "    color = white;",
                               "    fontcolor = lightgrey;",
                               R"(    "c1" [ label = "QLabel", color = grey, fontcolor = grey ];)",
                               R"(    "w" -> "c1" [ label = "" ];)",
                               "  }",
                               "}",
                           }));
}

TEST(WidgetTreeDump, OtherObjectsAreDottedOrLeftOut)
{
    QWidget window;
    // A layout is a QObject child of the window but not a widget, so it depends on withNonWidgets.
    auto* layout = new QVBoxLayout(&window);
    layout->setObjectName("rows");
    // One head serves both dumps: the layout still opens the cluster when withNonWidgets is false
    // and its own node is left out.
    const std::vector<std::string> head = plainWindowWithChildren();
    std::vector<std::string> all = head;
    all.insert(all.end(), {
        R"(    "c1" [ label = "QVBoxLayout\n\"rows\"", color = grey, fontcolor = grey, style = dotted ];)",
        R"(    "w" -> "c1" [ label = "", style = dotted ];)",
        "  }",
        "}",
    });
    EXPECT_EQ(dot(window), lines(all));
    // Without other objects the cluster stays, empty.
    std::vector<std::string> widgetsOnly = head;
    widgetsOnly.insert(widgetsOnly.end(), {"  }", "}"});
    EXPECT_EQ(dot(window, true, true, false), lines(widgetsOnly));

    // A parent chain through other objects.
    QObject root;
    // Parents are numbered upwards from the dumped object, so middle is "p1" and root is "p2".
    // Each edge runs from parent to child.
    QObject middle(&root);
    QObject leaf(&middle);
    EXPECT_EQ(dot(leaf, true, false, true),
              lines({
                  "digraph widget {",
                  "  graph [ rankdir = LR ];",
                  R"(  "w" [ label = "QObject", color = grey, fontcolor = grey, peripheries = 3 ];)",
                  R"(  "p1" [ label = "QObject", color = grey, fontcolor = grey, style = dotted ];)",
                  R"(  "p1" -> "w" [ label = "", style = dotted ];)",
                  R"(  "p2" [ label = "QObject", color = grey, fontcolor = grey, style = dotted ];)",
                  R"(  "p2" -> "p1" [ label = "", style = dotted ];)",
                  "}",
              }));
    // Both parents disappear, but the leaf stays although it is no widget either: the filter does
    // not apply to the dumped object itself.
    EXPECT_EQ(dot(leaf, true, false, false),
              lines({
                  "digraph widget {",
                  "  graph [ rankdir = LR ];",
                  R"(  "w" [ label = "QObject", color = grey, fontcolor = grey, peripheries = 3 ];)",
                  "}",
              }));
}

TEST(WidgetTreeDump, ChildrenAreNumberedDepthFirst)
{
    QWidget window;
    // Qt keeps children in order of creation. Depth first gives first = c1, grandchild = c2,
    // second = c3; breadth first would swap the last two.
    auto* first = new QWidget(&window);
    first->setObjectName("first");
    auto* grandchild = new QWidget(first);
    grandchild->setObjectName("grandchild");
    auto* second = new QWidget(&window);
    second->setObjectName("second");
    const std::string text = dot(window);
    const struct {
        const char* node;
        const char* name;
    } nodes[] = {{"c1", "first"}, {"c2", "grandchild"}, {"c3", "second"}};
    for (const auto& n : nodes) {
        // Builds the start of a node line, such as "c1" [ label = "QWidget\n\"first\"". The
        // backslashes are characters of the DOT text, not a real line break.
        const std::string line = std::string("\"") + n.node + "\" [ label = \"QWidget\\n\\\"" + n.name + "\\\"\"";
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    // The indentation shows the nesting: this edge stands in the window's cluster with four
    // spaces, the one to c2 in c1's cluster with six.
    EXPECT_NE(text.find(R"(    "w" -> "c3" [ label = "" ];)"), std::string::npos);
    EXPECT_NE(text.find("    subgraph cluster_c1 {\r\n      label = \"QWidget\";"), std::string::npos);
    EXPECT_NE(text.find(R"(      "c1" -> "c2" [ label = "" ];)"), std::string::npos);
    EXPECT_EQ(text.find("cluster_c2"), std::string::npos);   // no children, no cluster
}

TEST(WidgetTreeDump, GraphvizAcceptsEveryDump)
{
    kvo::test::TempDir temp;
    QWidget window;
    // Quotes would end a quoted DOT string early and a backslash would start an escape, so the
    // name holds both.
    window.setObjectName(R"(say "hi" \ bye)");
    auto* frame = new kvo::ui::qt::Frame(&window);
    frame->setObjectName("main");
    new QVBoxLayout(frame);
    auto* label = new QLabel("text", frame);
    label->setObjectName("a\"b");
    // A child gives the label a cluster of its own, so each of the three dumps has nodes, edges
    // and a subgraph.
    new QWidget(label);
    // The window is in each dump, as the object itself or as a parent, so one search for its name
    // serves all three rounds.
    for (QObject* object : std::vector<QObject*>{&window, frame, label}) {
        const std::string path = temp.file("dump.dot");
        writeFile(path, dot(*object));
        const kvo::test::ProcessResult result = graphviz(path);
        // Tells a machine without Graphviz from a dump that Graphviz rejects, which shows in the
        // exit code.
        ASSERT_TRUE(result.started) << "Graphviz dot is missing";
        EXPECT_EQ(result.exitCode, 0) << readFile(path);
        // The quoted names come through whole.
        EXPECT_NE(result.output.find(R"(say \"hi\" \\ bye)"), std::string::npos) << result.output;
    }
}

TEST(WidgetTreeDump, SavingAsksForTheFileAndRemembersIt)
{
    kvo::test::TempDir temp;
    QWidget window;
    const std::string path = temp.file("tree.dot");
    writeFile(path, "an old file that is longer than the new one will be, so that truncation shows\n");

    const struct {
        WidgetTreeDumpMenu menu;
        // The menu kind decides the filter's text; the caption carries "(dev)" in both cases.
        const char* filter;
    } cases[] = {
        {WidgetTreeDumpMenu::ContextMenu, "(dev) DOT Files (*.dot)"},
        {WidgetTreeDumpMenu::Qt3ContextMenu, "DOT Files (*.dot)"},
    };
    for (const auto& c : cases) {
        SaveDialogSeen first;
        SaveDialogSeen second;
        // The existing file is replaced without a question; the second dump starts at the first.
        ModalSteps steps({saveTo(path, &first), saveTo(path, &second)});
        // Returns once the dialog has been answered and the file written, so no event loop is
        // needed here, unlike with the context menu.
        kvo::ui::qt::saveWidgetTreeDump(&window, &window, c.menu);
        EXPECT_EQ(readFile(path), dot(window));
        kvo::ui::qt::saveWidgetTreeDump(&window, &window, c.menu);
        EXPECT_EQ(steps.done(), 2u);
        EXPECT_EQ(first.caption, "(dev) Save DOT Dump");
        EXPECT_EQ(first.filters, QStringList{c.filter});
        // The first start selection is not checked, as it depends on earlier saves: in the second
        // case the first case has already saved.
        EXPECT_EQ(second.start.toStdWString(), kvo::ui::test::windowsPathOf(path));
        EXPECT_EQ(readFile(path), dot(window));
    }

    // Cancelling writes nothing.
    writeFile(path, "kept");
    ModalSteps steps({[](QWidget* modal) { kvo::ui::test::closeModal(modal); }});
    kvo::ui::qt::saveWidgetTreeDump(&window, &window, WidgetTreeDumpMenu::ContextMenu);
    EXPECT_EQ(readFile(path), "kept");
}

TEST(WidgetTreeDump, ANonAsciiNameFailsTheDumpLogsItAndKeepsTheEarlierFile)
{
    kvo::test::TempDir temp;
    // Held until the test ends. Both tests that go through the context menu create one; the direct
    // saves above do without.
    kvo::ui::test::DumpPermission permitted;
    QWidget window;
    auto* first = new QWidget(&window);
    first->setObjectName("first");
    auto* odd = new QWidget(&window);
    // The failing name sits between two plain widgets, so the error comes in the middle of the
    // tree and not at its first or last child.
    odd->setObjectName(QString::fromUtf8("Größe"));
    new QWidget(&window);

    // A failed dump never replaces the file that was there: the new one is written beside it.
    const std::string path = temp.file("odd.dot");
    writeFile(path, "kept");
    // Capturing starts after the setup, so the entries counted below come from the dump.
    kvo::test::LogCapture log;
    dumpThroughContextMenu(window, path);

    EXPECT_EQ(readFile(path), "kept");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        EXPECT_TRUE(entry.path() == path || entry.is_directory()) << entry.path();   // no sibling left
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    // Compares addresses: the entry points to the message object itself, so the wording does not
    // matter.
    EXPECT_EQ(entries[0].message, &kvo::base::msg::IllegalCharacter);
}

TEST(WidgetTreeDump, AFileThatCannotBeOpenedIsLoggedAndKept)
{
    kvo::test::TempDir temp;
    kvo::ui::test::DumpPermission permitted;
    QWidget window;
    const std::string path = temp.file("locked.dot");
    // Written before the write permission is taken away, as this helper needs it too.
    writeFile(path, "kept");
    // Read-only binds root too.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);

    kvo::test::LogCapture log;
    dumpThroughContextMenu(window, path);
    EXPECT_EQ(readFile(path), "kept");
    // The failed opening is reported once; which message it is stays unchecked here.
    EXPECT_EQ(log.entries().size(), 1u);
}
