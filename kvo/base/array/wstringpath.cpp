// kvo/base/array/wstringpath.cpp
#include "kvo/base/array/wstringpath.h"

#include "kvo/cast.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

namespace {

// Splits a text into components, edits them and joins them again, so that a separator inside a
// component survives the round trip. parse splits first and only then turns escape characters into
// separators; toWString does the reverse, so the component "a.b" is written with the escape
// character in place of its dot. Copies of a path share one body, and the changing methods reach
// the components through uniqueComponents, which detaches the body first.
std::deque<std::wstring> parse(const std::wstring& text, const std::wstring& separator)
{
    std::deque<std::wstring> components;
    // An empty separator would be found at every start position without moving on, so the loop
    // below would never end. The whole text becomes one component instead.
    if (separator.empty()) {
        components.push_back(text);
        return components;
    }
    std::wstring::size_type start = 0;
    for (;;) {
        const auto found = text.find(separator, start);
        if (found == std::wstring::npos)
            break;
        components.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    // The rest after the last separator is always added, so "a.b." gives a, b and an empty
    // component.
    components.push_back(text.substr(start));   // the empty text gives one empty component
    const std::wstring& escape = WStringPath::getEscapeCharacter();
    for (auto& component : components) {
        if (component.find(escape) != std::wstring::npos)
            component = StringConverter::replaceAll(component, escape, separator, true);
    }
    return components;
}

} // namespace

// A default path has no components at all, unlike a path parsed from an empty text, which has one;
// the two do not compare equal.
WStringPath::WStringPath()
    : m_body(new Body(new Components))
    , m_separator(getDefaultSeparator())
{
}

WStringPath::WStringPath(const std::wstring& text, const std::wstring& separator)
    : m_body(new Body(new Components(parse(text, separator))))
    , m_separator(separator)
{
}

WStringPath::WStringPath(const WStringPath& other)
    : m_body(other.m_body)
    , m_separator(other.m_separator)
{
}

WStringPath& WStringPath::operator=(const WStringPath& other)
{
    if (this != &other) {
        m_body = other.m_body;
        m_separator = other.m_separator;
    }
    return *this;
}

WStringPath::~WStringPath()
{
    m_separator.clear();
}

const WStringPath::Components& WStringPath::components() const
{
    return m_body->getObject();
}

// The reference is meant for immediate use: if the path is copied while it is held, a change
// through it shows in the copy too.
WStringPath::Components& WStringPath::uniqueComponents()
{
    makeUnique();
    return m_body->getObject();
}

unsigned WStringPath::getSize() const
{
    return static_cast<unsigned>(components().size());
}

const std::wstring& WStringPath::getComponent(int index) const
{
    // at() throws for an index past the end, and also for a negative one, which the cast turns
    // into a huge number.
    return components().at(static_cast<std::size_t>(index));
}

std::wstring WStringPath::toWString() const
{
    std::wstring text;
    bool first = true;
    for (const auto& component : components()) {
        if (!first)
            text += m_separator;
        first = false;
        if (!m_separator.empty() && component.find(m_separator) != std::wstring::npos)
            text += StringConverter::replaceAll(component, m_separator, getEscapeCharacter(), true);
        else
            text += component;
    }
    return text;
}

int WStringPath::compare(const WStringPath& other) const
{
    const Components& mine = components();
    const Components& theirs = other.components();
    const std::size_t count = std::min(mine.size(), theirs.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int result = StringConverter::compare(mine[i], theirs[i], false);
        if (result != 0)
            return result;
        // Separators rank after the first component and before the others: "a.z" sorts before
        // "a/b" with separator "/", because "." is less than "/", and z and b are not reached.
        if (i == 0 && m_separator != other.m_separator)
            return m_separator < other.m_separator ? -1 : 1;
    }
    if (mine.size() == theirs.size())
        return 0;
    return mine.size() < theirs.size() ? -1 : 1;
}

// Compares components exactly and ignores the separators. An empty prefix matches every path.
bool WStringPath::startsWith(const WStringPath& prefix) const
{
    const Components& mine = components();
    const Components& theirs = prefix.components();
    if (theirs.size() > mine.size())
        return false;
    return std::equal(theirs.begin(), theirs.end(), mine.begin());
}

void WStringPath::append(const std::wstring& component)
{
    uniqueComponents().push_back(component);
}

void WStringPath::prepend(const std::wstring& component)
{
    uniqueComponents().push_front(component);
}

void WStringPath::append(const WStringPath& other)
{
    // Without the copy, appending a path to itself would insert a deque's own range into it. Only
    // the components are taken over; this path keeps its separator.
    const Components copy = other.components();   // other may share this path's body
    Components& mine = uniqueComponents();
    mine.insert(mine.end(), copy.begin(), copy.end());
}

WStringPath& WStringPath::operator+=(const WStringPath& other)
{
    append(other);
    return *this;
}

void WStringPath::removeFront(unsigned count)
{
    Components& mine = uniqueComponents();
    // A count above the size empties the path instead of running past its end.
    const std::size_t removed = std::min<std::size_t>(count, mine.size());
    mine.erase(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(removed));
}

void WStringPath::resize(unsigned count)
{
    // A larger count adds empty components at the end: "a" resized to 3 reads "a..".
    uniqueComponents().resize(count);
}

void WStringPath::clear()
{
    uniqueComponents().clear();
}

// The path must not be empty, as back() and pop_back() need an element.
std::wstring WStringPath::takeLast()
{
    Components& mine = uniqueComponents();
    std::wstring last = mine.back();
    mine.pop_back();
    return last;
}

void WStringPath::makeUnique()
{
    if (m_body->getCount() == 1)
        return;
    SmartItem<Body> old(m_body);   // keeps the shared body alive until it is unlocked
    old->lock();
    try {
        SmartItem<SmartBodyBase> clone(old->cloneBody());
        // m_body is replaced only after the clone and the cast have succeeded, so a failure leaves
        // the path on the shared body. The lock is released on both ways out.
        m_body = kvo::Cast::dynamicPointerCast<Body>(std::move(clone));
    } catch (...) {
        old->unlock();
        throw;
    }
    old->unlock();
}

const std::wstring& WStringPath::getDefaultSeparator()
{
    static const std::wstring separator(L".");
    return separator;
}

const std::wstring& WStringPath::getEscapeCharacter()
{
    static const std::wstring escape(1, wchar_t(0xE001));
    return escape;
}

} // namespace kvo::base
