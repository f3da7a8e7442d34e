/*
 * Saves and restores the section sizes of a QSplitter as an array nested in the caller's array.
 * Until the first show, fillArray hands back what fromArray last kept; showEvent ends that phase,
 * and from then on the live sizes are written. QSplitter applies sizes only to children it already
 * has, so fromArray belongs after the children are added.
 */
#include "kvo/ui/qt/splitter/splitter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

namespace {

const wchar_t* const KeySizes = L"sizes";

// Qt style sheets write the "::" of a class name as "--", so renaming the class or its namespace
// must change these selectors too, or the look is silently lost.
const char* const StyleSheet =
    "kvo--ui--qt--Splitter::handle {  border: 1px outset palette(dark);}"
    "kvo--ui--qt--Splitter::handle:vertical {  background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
    "    stop:0 palette(light),    stop:1 palette(dark));}"
    "kvo--ui--qt--Splitter::handle:horizontal {  background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
    "    stop:0 palette(light),    stop:1 palette(dark));}";

void replaceSizes(kvo::base::Array& array, const kvo::base::SmartItem<kvo::base::Array>& sizes)
{
    // An earlier entry goes first, so that saving into the same array again replaces the sizes.
    if (array.contains(KeySizes))
        array.remove(KeySizes, kvo::Iid::none());
    array.addArray(KeySizes, sizes, kvo::Iid::none());
}

} // namespace

Splitter::Splitter(QWidget* parent) : QSplitter(parent)
{
    setChildrenCollapsible(false);
    setStyleSheet(QString::fromLatin1(StyleSheet));
}

Splitter::~Splitter() = default;

uint32_t Splitter::getUid() const
{
    return Uid::Splitter;
}

bool Splitter::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Splitter;
}

std::wstring Splitter::getClassName() const
{
    return L"Splitter";
}

void Splitter::fillArray(kvo::base::Array& array)
{
    if (m_shown) {
        kvo::base::SmartItem<kvo::base::Array> sizes(new kvo::base::Array);
        sizes->disableIdentifierCheck();
        for (int size : QSplitter::sizes())
            sizes->addInt(size, kvo::Iid::none());
        replaceSizes(array, sizes);
    } else if (m_pendingSizes) {
        // A splitter never laid out has no sizes of its own worth keeping.
        replaceSizes(array, m_pendingSizes->deepCopy(false, false));
    }
}

void Splitter::fromArray(const kvo::base::Array& constArray, bool)
{
    // The getters take the Array's lock; the tree is not changed.
    auto& array = const_cast<kvo::base::Array&>(constArray);
    // An entry of another type counts as missing.
    if (!array.contains(KeySizes) || array.getType(KeySizes) != kvo::base::ValueTypeCode::Array)
        return;
    const kvo::base::SmartItem<kvo::base::Array> stored = array.getArray(KeySizes);
    if (stored->getSize() == 0)
        return;
    QList<int> sizes;
    // Entries that are not Int are skipped and later ones move up: 100, a text, 300 gives the
    // first two sections 100 and 300.
    for (unsigned index = 0; index < stored->getSize(); ++index)
        if (stored->getType(index) == kvo::base::ValueTypeCode::Int)
            sizes.append(stored->getInt(index));
    setSizes(sizes);
    if (!m_shown)
        m_pendingSizes = stored->deepCopy(false, false);
}

void Splitter::showEvent(QShowEvent* event)
{
    QSplitter::showEvent(event);
    // Never reset, so a splitter that is hidden again still saves its live sizes.
    m_shown = true;
    m_pendingSizes = nullptr;
}

} // namespace kvo::ui::qt
