// tests/base/collections/collectiontestsupport.h: collections as a stored tree gives them, and a listener.
#pragma once

#include "kvo/base/collections/collection.h"
#include "kvo/base/collections/simplenamegenerator.h"
#include "kvo/base/events/changeevent.h"

#include <string>
#include <vector>

namespace kvo::test {

// A collection as the reader builds it: "elements", "Name generator" with its prefix, then
// initialised (active, generator taken over).
inline base::SmartItem<base::Collection> makeCollection(bool supportsDefault, const std::wstring& prefix = L"")
{
    using namespace base;
    SmartItem<Collection> collection(new Collection(true, supportsDefault, 0, 0));
    collection->Array::addArray(L"elements", SmartItem<Array>(new Array), kvo::Iid::none());
    SmartItem<Array> stored(new Array);
    stored->addWString(L"Prefix", prefix, kvo::Iid::none());
    SmartItem<SimpleNameGenerator> generator(new SimpleNameGenerator);
    generator->fromArray(*stored, false);
    collection->Array::addStorable(L"Name generator", generator, kvo::Iid::none());
    collection->initialise();
    return collection;
}

inline base::SmartItem<base::Element> makeElement(int value = 0)
{
    base::SmartItem<base::Element> element(new base::Element);
    element->addInt(L"value", value, kvo::Iid::none());
    element->setActive(true);
    return element;
}

// Records "kind:text1:text2" of every change event heard.
struct EventLog
{
    std::vector<std::wstring> heard;
    std::vector<int> senderUids;

    void onChange(base::ChangeEvent& event)
    {
        heard.push_back(std::to_wstring(event.getModification()) + L":" + event.getText(1) + L":" + event.getText(2));
        senderUids.push_back(event.getSenderClassUid());
    }
    void listenTo(base::CollectionInterface& collection)
    {
        collection.getChangeEventSender().addListener(this, &EventLog::onChange);
    }
};

} // namespace kvo::test
