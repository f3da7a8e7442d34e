// kvo/ui/qt/widgets/widget.h
#pragma once

#include <QWidget>

#include "kvo/identifiable.h"

namespace kvo::ui::qt {

// The framework's plain widget.
class Widget : public QWidget, public NonCopyable
{
    Q_OBJECT

public:
    explicit Widget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Widget() override;
};

} // namespace kvo::ui::qt
