/*
 * Orders version numbers and converts them to and from text. Parsing and formatting both work on
 * the four bytes through StringConverter, and parsing turns a framework exception into a false
 * result. Build 0 is the special case: it ranks above the other builds in the ordering and is left
 * out of the text.
 */
#include "kvo/versionnumber.h"

#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

namespace kvo {

// The constexpr constructor makes this a constant initialization, so start-up code in other files
// can already use it.
const VersionNumber nullVersionNumber;

bool VersionNumber::operator<(const VersionNumber& other) const
{
    if (m_version != other.m_version)
        return m_version < other.m_version;
    if (m_release != other.m_release)
        return m_release < other.m_release;
    if (m_modification != other.m_modification)
        return m_modification < other.m_modification;
    // The final release (build 0) comes after all of its builds.
    if (m_build == 0)
        return false;
    // For 2.1.3-17 against 2.1.3 this build is 17 and the other 0, so the result is true; the
    // reverse stops at the check above with false, as do two equal final releases.
    if (other.m_build == 0)
        return true;
    return m_build < other.m_build;
}

bool VersionNumber::fromWString(const std::wstring& text)
{
    const std::size_t firstDot = text.find(L'.');
    if (firstDot == std::wstring::npos)
        return false;
    const std::size_t secondDot = text.find(L'.', firstDot + 1);
    const std::wstring versionText = text.substr(0, firstDot);
    // In "2.1.3" the dots are at 1 and 3, so the count is 3 - 1 - 1 = 1 and the release text is
    // "1".
    const std::wstring releaseText = text.substr(firstDot + 1, secondDot == std::wstring::npos
                                                                   ? std::wstring::npos
                                                                   : secondDot - firstDot - 1);
    try {
        // The parts go into locals first and the object is assigned once at the end, so a part
        // that throws leaves the old value.
        const uint8_t version = StringConverter::wstringToUChar(versionText);
        const uint8_t release = StringConverter::wstringToUChar(releaseText);
        uint8_t modification = 0;
        uint8_t build = 0;
        if (secondDot != std::wstring::npos) {
            const std::size_t dash = text.find(L'-', secondDot + 1);
            if (dash == std::wstring::npos) {
                modification = StringConverter::wstringToUChar(text.substr(secondDot + 1));
            } else {
                modification = StringConverter::wstringToUChar(text.substr(secondDot + 1, dash - secondDot - 1));
                build = StringConverter::wstringToUChar(text.substr(dash + 1));
            }
        }
        *this = VersionNumber(version, release, modification, build);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

std::wstring VersionNumber::toWString() const
{
    std::wstring text = StringConverter::ucharToWString(m_version) + L'.' + StringConverter::ucharToWString(m_release)
                      + L'.' + StringConverter::ucharToWString(m_modification);
    if (m_build != 0)
        text += L'-' + StringConverter::ucharToWString(m_build);
    return text;
}

std::wstring VersionNumber::toText(int layout, const std::wstring& suffix) const
{
    const std::wstring translatedSuffix = translate(suffix);
    std::wstring text = StringConverter::ucharToWString(m_version) + L'.' + StringConverter::ucharToWString(m_release);
    // With 2.1.3-17 and an empty suffix, layout 0 gives "2.1", layout 1 "2.1.3" and layout 2
    // "2.1.3-17"; a translated suffix "x" with layout 0 gives "2.1.x".
    if (!translatedSuffix.empty() || layout != 0) {
        text += L'.' + translatedSuffix;
        if (layout != 0)
            text += StringConverter::ucharToWString(m_modification);
        if (layout != 0 && layout != 1 && m_build != 0)
            text += L'-' + StringConverter::ucharToWString(m_build);
    }
    return toNoTranslateText(text);
}

} // namespace kvo
