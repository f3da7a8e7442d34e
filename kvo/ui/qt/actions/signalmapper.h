// kvo/ui/qt/actions/signalmapper.h
#pragma once

#include <QSignalMapper>

namespace kvo::ui::qt {

// The framework's signal mapper.
class SignalMapper : public QSignalMapper
{
public:
    explicit SignalMapper(QObject* parent = nullptr);
};

} // namespace kvo::ui::qt
