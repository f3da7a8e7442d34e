#include "kvo/ui/qt/base/logviews/globallogdatapanelprovider.h"

#include <algorithm>

#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/ui/qt/base/messages.h"

namespace kvo::ui::qt::base {

LogDataPanel::~LogDataPanel() = default;

std::vector<GlobalLogDataPanelProvider::Factory>& GlobalLogDataPanelProvider::factories()
{
    static std::vector<Factory> list;
    return list;
}

void GlobalLogDataPanelProvider::addFactory(Factory factory)
{
    std::vector<Factory>& list = factories();
    if (factory && std::find(list.begin(), list.end(), factory) == list.end())
        list.push_back(factory);
}

void GlobalLogDataPanelProvider::removeFactory(Factory factory)
{
    std::vector<Factory>& list = factories();
    list.erase(std::remove(list.begin(), list.end(), factory), list.end());
}

LogDataPanel* GlobalLogDataPanelProvider::getLogDataPanel(const kvo::LogDataBase& data, QWidget* parent)
{
    // A copy: a factory may change the list.
    const std::vector<Factory> list = factories();
    for (Factory factory : list) {
        LogDataPanel* panel = nullptr;
        try {
            panel = factory(data, parent);
        } catch (const kvo::Exception& cause) {
            throw kvo::makeException(cause, msg::CouldNotCreateTheDataPanel, {},
                                     KVO_HERE(FNC_getLogDataPanel, CLS_GlobalLogDataPanelProvider),
                                     kvo::LogType::Error, kvo::LogImportance::Normal);
        }
        if (panel) {
            panel->setData(data);
            return panel;
        }
    }
    return nullptr;
}

} // namespace kvo::ui::qt::base
