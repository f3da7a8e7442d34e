// kvo/ui/qt/views/detailpanel.h
#pragma once

#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/readonly.h"

namespace kvo::base {
class Array;
class Parameter;
}

namespace kvo::ui::qt {

// A panel below the parameter-set table that shows one element of a parameter set; the
// libraries that know the element's class provide it.
class DetailPanel : public Frame, public ReadOnly
{
    Q_OBJECT

public:
    explicit DetailPanel(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~DetailPanel() override;

    // Shows the element of values that the parameter names; called again to update in place.
    virtual void setData(kvo::base::Array& values, kvo::base::Parameter& parameter) = 0;
};

} // namespace kvo::ui::qt
