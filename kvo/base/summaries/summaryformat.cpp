// kvo/base/summaries/summaryformat.cpp
#include "kvo/base/summaries/summaryformat.h"

#include "kvo/base/uid.h"
#include "kvo/notranslate.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

namespace kvo::base {

namespace {

constexpr std::size_t PlaceholderCount = 9;

// Made during static initialisation, so the shared empty format exists before main.
const SmartItem<SummaryFormat>& emptyFormat()
{
    // A function-local static is built on the first call, so an initialiser in another source file
    // that runs earlier still gets a finished object.
    static const SmartItem<SummaryFormat> format(new SummaryFormat());
    return format;
}

const SmartItem<SummaryFormat>& g_emptyFormatAtStartUp = emptyFormat();

} // namespace

SummaryFormat::SummaryFormat(const std::wstring& formatText) : m_formatText(formatText) {}

SummaryFormat::~SummaryFormat() = default;

SummaryFormat& SummaryFormat::addParameter(const std::wstring& identifier, int groupId)
{
    // The position in m_arguments is the placeholder number: the third argument added, of whatever
    // kind, fills %3.
    m_arguments.push_back(std::make_unique<SummaryFormatParameter>(identifier, groupId));
    return *this;
}

SummaryFormat& SummaryFormat::addListSeparator(const std::wstring& text)
{
    m_arguments.push_back(std::make_unique<SummaryFormatListSeparator>(text));
    return *this;
}

SummaryFormat& SummaryFormat::addUnit(int groupId, int unitMode)
{
    m_arguments.push_back(std::make_unique<SummaryFormatUnit>(groupId, unitMode));
    return *this;
}

SummaryFormat& SummaryFormat::addGroup(int groupId, int unitMode)
{
    m_groups.emplace(groupId, SummaryFormatGroup(groupId, unitMode));
    return *this;
}

bool SummaryFormat::getSingleParameterIdentifier(std::wstring& identifier) const
{
    // The size is tested first because front() on an empty vector is undefined. On every false
    // return the caller's identifier stays untouched.
    if (m_arguments.size() != 1 || !m_arguments.front()->isParameter())
        return false;
    if (!m_formatText.empty() && m_formatText != toNoTranslateText(L"%1"))
        return false;
    identifier = static_cast<const SummaryFormatParameter&>(*m_arguments.front()).getIdentifier();
    return true;
}

SmartItem<SummaryFormat> SummaryFormat::getEmpty()
{
    return emptyFormat();
}

std::wstring SummaryFormat::compose(std::vector<std::wstring> texts) const
{
    std::wstring pattern = m_formatText;
    if (pattern.empty()) {
        // Only %1 to %9 are placeholders: a generated "%10" would repeat the first text.
        pattern = toNoTranslateText(std::wstring());
        // Three texts give "%1%2%3" after whatever the marking put there. Twelve texts stop at %9,
        // so the last three do not appear.
        for (std::size_t i = 1; i <= texts.size() && i <= PlaceholderCount; ++i)
            pattern += L"%" + std::to_wstring(i);
    }
    // The call below reads texts[0] to texts[8] unconditionally, so a shorter list is padded with
    // empty strings: two texts gain seven. A longer list is left as it is and its surplus ignored.
    if (texts.size() < PlaceholderCount)
        texts.resize(PlaceholderCount);
    return StringConverter::format(kvo::translate(pattern), texts[0], texts[1], texts[2], texts[3], texts[4],
                                   texts[5], texts[6], texts[7], texts[8]);
}

} // namespace kvo::base
