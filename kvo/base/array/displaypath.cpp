// kvo/base/array/displaypath.cpp
#include "kvo/base/array/displaypath.h"

#include "kvo/stringconverter.h"
#include "kvo/translate.h"

#include <memory>

namespace kvo::base {

namespace {

// Turns a path of user-facing names into one string. DisplayPath keeps the names outermost first
// in a body that copies share until one of them is prepended to. DisplayNameFormat renders a
// single name according to the bits of its mode, and DisplayPathFormat joins the rendered names,
// picking a format by position. Results of both format methods begin with marker, even when
// nothing else was rendered. The start-up formats further down use marker in their constructors,
// so it must stay defined above them.
const std::wstring marker = L"\xE000";

} // namespace

DisplayName::DisplayName(const std::wstring& name)
    : m_name(name)
{
}

DisplayName::DisplayName(const std::wstring& kindName, const std::wstring& name, const std::wstring& text,
                         int referenceCount)
    : m_kindName(kindName)
    , m_name(name)
    , m_text(text)
    , m_referenceCount(referenceCount)
{
}

// Only -1 means that there is no reference count, so a name that holds nothing but a count of 0 is
// not empty.
bool DisplayName::isEmpty() const
{
    return m_kindName.empty() && m_name.empty() && m_text.empty() && m_indices.empty() && m_referenceCount == -1;
}

DisplayPath::DisplayPath()
    : m_body(new Body(new std::deque<DisplayName>))
{
}

DisplayPath::~DisplayPath() = default;

void DisplayPath::prepend(const DisplayName& name)
{
    // A sole owner changes its names in place; with other owners that would make the new name
    // appear in their paths too.
    if (m_body->getCount() != 1) {
        // Shared: copy the names under the body's lock and switch to the copy.
        m_body->lock();
        std::unique_ptr<std::deque<DisplayName>> copy;
        // Copying the names can throw, for instance when memory runs out, and the lock must be
        // released on that way out as well.
        try {
            copy.reset(new std::deque<DisplayName>(m_body->getObject()));
        } catch (...) {
            m_body->unlock();
            throw;
        }
        m_body->unlock();
        m_body = new Body(copy.release());
    }
    // Paths grow from the object outwards: prepending "b" and then "a" gives a, b.
    m_body->getObject().push_front(name);
}

unsigned DisplayPath::getSize() const
{
    return static_cast<unsigned>(m_body->getObject().size());
}

const DisplayName& DisplayPath::getComponent(unsigned index) const
{
    return m_body->getObject()[index];
}

DisplayNameFormat::DisplayNameFormat(int mode)
    : m_mode(mode)
    , m_indexPrefix(marker + L"[")
    , m_indexInfix(marker + L"][")
    , m_indexSuffix(marker + L"]")
{
}

std::wstring DisplayNameFormat::format(const DisplayName& name) const
{
    std::wstring text;
    // Counts the parts written so far, so that a blank goes between parts but never before the
    // first one.
    int parts = 0;
    if ((m_mode & KindName) && !name.getKindName().empty()) {
        text += translate(name.getKindName());
        ++parts;
    }
    if ((m_mode & Name) && !name.getName().empty()) {
        if (parts > 0)
            text += translate(marker + L" ");
        text += translate(name.getName());
        ++parts;
    }
    // Indices follow the name without a blank: a name "Pos" with indices 3 and 4 ends in "[3][4]",
    // the infix standing between indices and the suffix after the last.
    if ((m_mode & Indices) && !name.getIndices().empty()) {
        text += translate(m_indexPrefix);
        const std::vector<uint32_t>& indices = name.getIndices();
        for (size_t i = 0; i < indices.size(); ++i) {
            text += StringConverter::uintToWString(indices[i]);
            text += translate(i + 1 < indices.size() ? m_indexInfix : m_indexSuffix);
        }
        ++parts;
    }
    if ((m_mode & Text) && !name.getText().empty()) {
        if (parts > 0)
            text += L" ";
        text += translate(name.getText());
        ++parts;
    }
    if ((m_mode & ReferenceCount) && name.hasReferenceCount()) {
        if (parts > 0)
            text += L" ";
        const std::wstring count = StringConverter::intToWString(name.getReferenceCount());
        std::wstring shown = count;
        // This bit only changes how the count is worded and has no effect without ReferenceCount:
        // a count of 3 gives "(3)" without it and "(3 references)" with it, before translation.
        if (m_mode & ReferenceCountInWords)
            shown = name.getReferenceCount() == 1 ? translate(L"1 reference")
                                                  : StringConverter::format(translate(L"%1 references"), count);
        text += StringConverter::format(L"(%1)", shown);
        ++parts;
    }
    return marker + text;
}

DisplayPathFormat::DisplayPathFormat(const DisplayNameFormat& nameFormat, const std::wstring& separator)
    : m_firstFormat(nameFormat)
    , m_innerFormat(nameFormat)
    , m_lastFormat(nameFormat)
    , m_separator(separator)
{
}

std::wstring DisplayPathFormat::format(const DisplayPath& path) const
{
    const unsigned n = path.getSize();
    std::wstring text;
    if (n > 0) {
        // A limit of 0 shows all names. Otherwise the outermost ones are dropped: 5 names with a
        // limit of 2 start at index 3.
        const unsigned first =
            m_maxMembers != 0 && static_cast<unsigned>(m_maxMembers) < n ? n - static_cast<unsigned>(m_maxMembers) : 0;
        for (unsigned i = first; i < n; ++i) {
            if (i != first)
                text += translate(m_separator);
            // A single name takes the last format. When the limit cuts names off, index 0 is not
            // reached, so the first name shown takes the inner or last format.
            const DisplayNameFormat& nameFormat =
                i == n - 1 ? m_lastFormat : (i == 0 && n >= 2 ? m_firstFormat : m_innerFormat);
            text += translate(nameFormat.format(path.getComponent(i)));
        }
    }
    return marker + text;
}

namespace {

// Built before main, as the rest of the system expects them to exist at start-up.
const DisplayPathFormat dottedFormat(DisplayNameFormat(2), marker + L".");
// The order must match the indices used in getBlankSeparated. Mode 2 shows the name alone, 3 adds
// the kind name, 7 the indices, and 31 the text and the reference count as a number.
const DisplayPathFormat blankFormats[] = {
    DisplayPathFormat(DisplayNameFormat(2), marker + L" "),
    DisplayPathFormat(DisplayNameFormat(3), marker + L" "),
    DisplayPathFormat(DisplayNameFormat(7), marker + L" "),
    DisplayPathFormat(DisplayNameFormat(31), marker + L" "),
};

} // namespace

const DisplayPathFormat& DisplayPathFormat::getDotted()
{
    return dottedFormat;
}

const DisplayPathFormat& DisplayPathFormat::getBlankSeparated(int mode)
{
    switch (mode) {
    case 3:
        return blankFormats[1];
    case 7:
        return blankFormats[2];
    case 31:
        return blankFormats[3];
    // Mode 2 and every mode without a format of its own end up here.
    default:
        return blankFormats[0];
    }
}

} // namespace kvo::base
