/*
 * Passes the parent on to QSignalMapper and adds no behaviour.
 */
#include "kvo/ui/qt/actions/signalmapper.h"

namespace kvo::ui::qt {

SignalMapper::SignalMapper(QObject* parent) : QSignalMapper(parent)
{
}

} // namespace kvo::ui::qt
