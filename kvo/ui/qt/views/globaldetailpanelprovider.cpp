/*
 * Finds the panel for a parameter's element by asking registered factory functions in turn.
 * Registration and removal edit one process-wide list; a search walks a copy of it, stops at the
 * first panel and fills that panel before returning it. getDetailPanel differs only in throwing
 * when the search finds nothing.
 */
#include "kvo/ui/qt/views/globaldetailpanelprovider.h"

#include <algorithm>

#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/views/detailpanel.h"

namespace kvo::ui::qt {

std::vector<GlobalDetailPanelProvider::Factory>& GlobalDetailPanelProvider::factories()
{
    // Being local, the list is built on the first call, so a factory can also register from
    // another file's static initialiser.
    static std::vector<Factory> list;
    return list;
}

void GlobalDetailPanelProvider::registerFactory(Factory factory)
{
    std::vector<Factory>& list = factories();
    // Null is turned away here because the search calls the entries without checking them.
    if (factory && std::find(list.begin(), list.end(), factory) == list.end())
        list.push_back(factory);
}

void GlobalDetailPanelProvider::unregisterFactory(Factory factory)
{
    std::vector<Factory>& list = factories();
    list.erase(std::remove(list.begin(), list.end(), factory), list.end());
}

DetailPanel* GlobalDetailPanelProvider::tryGetDetailPanel(QWidget* parent, kvo::base::Parameter& parameter,
                                                          kvo::base::Array& values)
{
    DetailPanel* panel = nullptr;
    // A copy: a factory may register or unregister others while it is asked.
    const std::vector<Factory> list = factories();
    for (Factory factory : list) {
        try {
            panel = factory(parent, parameter, values);
        } catch (const kvo::Exception& exception) {
            throw makeException(exception, msg::DetailPanelCouldNotBeCreated, {},
                                KVO_HERE(FNC_tryGetDetailPanel, CLS_GlobalDetailPanelProvider));
        }
        if (panel)
            break;
    }
    // Runs outside the try, so an exception from setData reaches the caller without the wrapping
    // message.
    if (panel)
        panel->setData(values, parameter);
    return panel;
}

DetailPanel* GlobalDetailPanelProvider::getDetailPanel(QWidget* parent, kvo::base::Parameter& parameter,
                                                       kvo::base::Array& values)
{
    DetailPanel* panel = tryGetDetailPanel(parent, parameter, values);
    if (!panel)
        throw makeException(msg::DetailPanelCouldNotBeFound,
                            KVO_HERE(FNC_getDetailPanel, CLS_GlobalDetailPanelProvider));
    return panel;
}

} // namespace kvo::ui::qt
