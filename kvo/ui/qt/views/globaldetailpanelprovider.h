// kvo/ui/qt/views/globaldetailpanelprovider.h
#pragma once

#include <vector>

class QWidget;

namespace kvo::base {
class Array;
class Parameter;
}

namespace kvo::ui::qt {

class DetailPanel;

// The process-wide list of detail-panel factories, asked in the order they were registered.
// GUI thread only.
class GlobalDetailPanelProvider
{
public:
    // A new panel (a Qt child of parent) for the element, or null when the factory does not
    // handle it.
    using Factory = DetailPanel* (*)(QWidget* parent, kvo::base::Parameter& parameter, kvo::base::Array& values);

    // Appends the factory; one already in the list is not added again.
    static void registerFactory(Factory factory);
    // Takes the factory out of the list, if it is there.
    static void unregisterFactory(Factory factory);

    // The first panel a factory gives, already showing the element; null when none does. A
    // factory's kvo::Exception ends the search: it becomes the cause of message 1.
    static DetailPanel* tryGetDetailPanel(QWidget* parent, kvo::base::Parameter& parameter,
                                          kvo::base::Array& values);
    // The same, with message 6 instead of null.
    static DetailPanel* getDetailPanel(QWidget* parent, kvo::base::Parameter& parameter, kvo::base::Array& values);

private:
    static std::vector<Factory>& factories();
};

} // namespace kvo::ui::qt
