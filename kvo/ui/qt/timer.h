// kvo/ui/qt/timer.h
#pragma once

#include <QTimer>

namespace kvo::ui::qt {

// Qt's timer, whose single shots may only be armed on the GUI thread.
class Timer : public QTimer
{
    Q_OBJECT

public:
    using QTimer::QTimer;

    // Returns on the main thread; throws the fatal "Internal error." on any other.
    static void checkMainThread();
    // Qt's single shot after checkMainThread; nothing is armed when that throws.
    static void singleShot(int msec, QObject* receiver, const char* member);
};

} // namespace kvo::ui::qt
