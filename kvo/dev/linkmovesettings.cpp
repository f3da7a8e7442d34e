// kvo/dev/linkmovesettings.cpp
#include "kvo/dev/linkmovesettings.h"

#include "kvo/base/storage/writer.h"

namespace kvo::dev {

// Sets up the blending tolerance and movement parameters of a link move, by default 5.0 and the
// standard parameters, and dumps them as text between a start and an end line.
LinkMoveSettings::LinkMoveSettings() : LinkMoveSettings(5.0, MovementParameters::getDefault()) {}

LinkMoveSettings::LinkMoveSettings(double blendingTolerance, const MovementParameters& movementParameters)
    : m_blendingTolerance(blendingTolerance)
    , m_movementParameters(movementParameters)
{
}

void LinkMoveSettings::dump(base::TextWriter& writer) const
{
    writer << L"LinkMoveSettings <START>:" << L"\r\n";
    writer << L"  blendingTolerance: " << m_blendingTolerance << L"\r\n";
    // No line end follows this label, so the output of the nested dump continues on the same line.
    writer << L"  movement parameters: ";
    m_movementParameters.dump(writer);
    writer << L"LinkMoveSettings <END>:" << L"\r\n";
}

} // namespace kvo::dev
