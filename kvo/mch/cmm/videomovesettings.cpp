// kvo/mch/cmm/videomovesettings.cpp
#include "kvo/mch/cmm/videomovesettings.h"

#include "kvo/base/storage/writer.h"
#include "kvo/geom/trg/videostyle.h"

namespace kvo::mch::cmm {

// Builds the default settings and writes them out as text. The constructor creates the owned style
// and sets its defaults at once; dump dereferences the style without a null test and so depends on
// that.
VideoMoveSettings::VideoMoveSettings() : m_style(new geom::trg::NominalStyle), m_movementParameters(20.0, 50.0, 50.0)
{
    m_style->initializeDefaults();
}

VideoMoveSettings::~VideoMoveSettings() = default;

void VideoMoveSettings::dump(base::TextWriter& writer) const
{
    writer << L"VideoMoveSettings <START>:" << L"\r\n";
    writer << L"  spatium: " << m_approachDistance << L"\r\n";
    writer << L"  directional: " << m_directional << L"\r\n";
    writer << L"  direction: ";
    m_direction.writeText(writer);
    writer << L"\r\n";
    writer << L"  style: ";
    // No line break is added after the style or the movement parameters, unlike after the
    // direction.
    m_style->fill(writer);
    writer << L"  movement parameters: ";
    m_movementParameters.dump(writer);
    writer << L"VideoMoveSettings <END>:" << L"\r\n";
}

} // namespace kvo::mch::cmm
