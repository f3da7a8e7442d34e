/*
 * Compares software modules by id and version branch, and renders one as text with the short name
 * that the module registry holds for its id, so an id without a row shows as "Unknown".
 */
#include "kvo/softwaremodule.h"

#include "kvo/notranslate.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

namespace kvo {

const SoftwareModule noSoftwareModule(0, VersionNumber());

bool SoftwareModule::operator==(const SoftwareModule& other) const
{
    return m_id == other.m_id && m_version.isSameBranch(other.m_version);
}

std::wstring SoftwareModule::toWString(int layout) const
{
    return toNoTranslateText(StringConverter::format(L"%1: %2", getSoftwareModuleShortName(m_id),
                                                     translate(m_version.toText(layout, toNoTranslateText({})))));
}

} // namespace kvo
