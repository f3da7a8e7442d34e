/*
 * Writes a tree of Qt objects as a Graphviz DOT graph and lets the user choose the file for it.
 * Saving asks for a path, checks that the object still exists, opens the file and passes a text
 * writer to the dump function. That function writes the starting object first, then its chain of
 * parents, then its descendants by recursion. The parts are linked by node names: w for the start,
 * p1, p2 and so on upwards, c1, c2 and so on downwards.
 */
#include "kvo/ui/qt/widgettreedump.h"

#include <QPointer>
#include <QWidget>

#include <string>

#include "kvo/base/logs/storablelogitem.h"
#include "kvo/base/parameters/text/filefilter.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/base/storage/textencoders.h"
#include "kvo/base/storage/writer.h"
#include "kvo/notranslate.h"
#include "kvo/os/windowspath.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/dialogs/filedialog.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

namespace {

// The last file chosen for the dumps of each kind of menu, kept for the process's life.
kvo::os::WindowsPath& lastDumpPath(WidgetTreeDumpMenu menu)
{
    static kvo::os::WindowsPath contextMenuPath;
    static kvo::os::WindowsPath qt3ContextMenuPath;
    // Returned by reference, so that the caller can store the newly chosen path in it.
    return menu == WidgetTreeDumpMenu::ContextMenu ? contextMenuPath : qt3ContextMenuPath;
}

// A name inside a quoted DOT string: quotes and backslashes escaped, so the file stays valid.
std::wstring escaped(const std::wstring& name)
{
    std::wstring out;
    out.reserve(name.size());
    for (const wchar_t c : name) {
        // For example a"b becomes a\"b. Without the backslash the quote would end the DOT string
        // early.
        if (c == L'"' || c == L'\\')
            out.push_back(L'\\');
        out.push_back(c);
    }
    return out;
}

std::wstring quoted(const std::wstring& text)
{
    // Adds the quotes and escapes nothing, so class and object names must go through escaped()
    // first.
    return L"\"" + text + L"\"";
}

// Emits the lines of one graph. Use one instance per graph, because its child counter keeps the
// node names distinct.
class DotWriter
{
public:
    DotWriter(kvo::base::TextWriter& writer, bool withNonWidgets) : m_writer(writer), m_withNonWidgets(withNonWidgets)
    {
    }

    void line(int indent, const std::wstring& text)
    {
        // The encoder refuses a non-ASCII name; what came before it stays written.
        m_writer << (std::wstring(size_t(indent), L' ') + text + L"\r\n");
    }

    void node(int indent, const QObject& object, const std::wstring& name, const wchar_t* style, unsigned peripheries)
    {
        // The meta-object names the nearest class with Q_OBJECT, so a class without the macro,
        // such as DecoratedLabel, appears under its base class's name.
        const std::wstring className = toWString(QString::fromLatin1(object.metaObject()->className()));
        const std::wstring framework = L"kvo::";
        const std::wstring ownLayer = L"kvo::ui::qt::";
        std::wstring label = className.compare(0, ownLayer.size(), ownLayer) == 0 ? className.substr(ownLayer.size())
                                                                                   : className;
        // Escaping comes before the object name is added, because the line break and quotes put
        // around that name are DOT escapes themselves. A kvo::ui::qt::Label named title gets the
        // label "Label\n\"title\"".
        label = escaped(label);
        const std::wstring objectName = toWString(object.objectName());
        if (!objectName.empty())
            label += L"\\n\\\"" + escaped(objectName) + L"\\\"";
        std::wstring text = quoted(name) + L" [ label = " + quoted(label);
        // Classes outside the framework's namespace, such as Qt's own, are greyed.
        if (className.compare(0, framework.size(), framework) != 0)
            text += L", color = grey, fontcolor = grey";
        if (style)
            text += std::wstring(L", style = ") + style;
        // One outline is the DOT default and is left out. The starting object gets three, its
        // parent widgets two.
        if (peripheries != 1)
            text += L", peripheries = " + std::to_wstring(peripheries);
        line(indent, text + L" ];");
    }

    void edge(int indent, const std::wstring& from, const std::wstring& to, const wchar_t* style)
    {
        std::wstring text = quoted(from) + L" -> " + quoted(to) + L" [ label = \"\"";
        if (style)
            text += std::wstring(L", style = ") + style;
        line(indent, text + L" ];");
    }

    void parents(const QObject& widget)
    {
        std::wstring previous = L"w";
        unsigned counter = 0;
        // Walks upwards while the edges point down: with two parent widgets the result is p1 -> w
        // and p2 -> p1. A skipped non-widget leaves the previous name alone, so the next ancestor
        // is linked across the gap.
        for (const QObject* object = widget.parent(); object; object = object->parent()) {
            const bool isWidget = object->isWidgetType();
            if (!isWidget && !m_withNonWidgets)
                continue;
            const std::wstring name = L"p" + std::to_wstring(++counter);
            const wchar_t* style = isWidget ? nullptr : L"dotted";
            node(2, *object, name, style, isWidget ? 2 : 1);
            edge(2, name, previous, style);
            previous = name;
        }
    }

    void subtree(const QObject& object, const std::wstring& name, int indent)
    {
        const QObjectList& children = object.children();
        if (children.isEmpty())
            return;
        // Graphviz treats a subgraph as a box of its own when the name starts with "cluster"; the
        // white outline keeps that box invisible on a white page. Returning earlier for an object
        // without children avoids empty boxes for leaves.
        line(indent, L"subgraph cluster_" + name + L" {");
        const int inner = indent + 2;
        line(inner, L"label = " + quoted(escaped(toWString(QString::fromLatin1(object.metaObject()->className()))))
                        + L";");
        line(inner, L"color = white;");
        line(inner, L"fontcolor = lightgrey;");
        for (const QObject* child : children) {
            const bool isWidget = child->isWidgetType();
            // Skipping a child here also skips everything below it.
            if (!isWidget && !m_withNonWidgets)
                continue;
            // The counter runs through the whole recursion, depth first: if the first child c1 has
            // one child, that is c2 and the next sibling is c3. Restarting it on each level would
            // repeat names, and DOT would merge those nodes.
            const std::wstring childName = L"c" + std::to_wstring(++m_childCounter);
            const wchar_t* style = isWidget ? nullptr : L"dotted";
            node(inner, *child, childName, style, 1);
            edge(inner, name, childName, style);
            subtree(*child, childName, inner);
        }
        line(indent, L"}");
    }

private:
    kvo::base::TextWriter& m_writer;
    bool m_withNonWidgets;
    unsigned m_childCounter = 0;
};

} // namespace

// The object is dereferenced at once and must exist. The opening and closing lines here frame
// whatever the two optional parts write.
void dumpWidgetTreeToDot(kvo::base::TextWriter& writer, QObject* widget, bool withParents, bool withSubtree,
                         bool withNonWidgets)
{
    DotWriter dot(writer, withNonWidgets);
    dot.line(0, L"digraph widget {");
    dot.line(2, L"graph [ rankdir = LR ];");
    dot.node(2, *widget, L"w", nullptr, 3);
    if (withParents)
        dot.parents(*widget);
    if (withSubtree)
        dot.subtree(*widget, L"w", 2);
    dot.line(0, L"}");
}

void saveWidgetTreeDump(QObject* widget, QWidget* dialogParent, WidgetTreeDumpMenu menu)
{
    kvo::base::FileFilter filter;
    filter.addFilter(menu == WidgetTreeDumpMenu::ContextMenu ? kvo::translate(kvo::base::addDevPrefix(L"DOT Files"))
                                                             : kvo::toNoTranslateText(L"DOT Files"),
                     L"*.dot");
    kvo::os::WindowsPath& last = lastDumpPath(menu);
    // The widget may go while the dialog runs: there is nothing to dump then.
    const QPointer<QObject> dumped(widget);
    const kvo::os::WindowsPath path = FileDialog::saveAsDialog(
        last, filter, 0, dialogParent, kvo::translate(kvo::base::addDevPrefix(L"Save DOT Dump")), true);
    // An empty path means that no file was chosen, and the remembered path then stays as it was.
    if (path.toWString().empty() || (widget && !dumped))
        return;
    // Remembered before the file is opened, so the choice is kept even when writing fails.
    last = path;

    auto* file = new kvo::base::BufferedFileStream();
    const kvo::base::SmartItem<kvo::base::StreamBase> stream(file);
    file->open(path, kvo::base::FileStream::WriteTruncate);
    // Declared after the stream holder, so the writer's holder is released first, while the file
    // it writes to is still held.
    const kvo::base::SmartItem<kvo::base::TextWriter> writer(
        new kvo::base::TextWriter(file, new kvo::base::Ascii7BitEncoder(0)));
    dumpWidgetTreeToDot(*writer, widget, true, true, true);
    // Closing here, not on release, lets a failed last write reach the caller.
    file->close();
}

} // namespace kvo::ui::qt
