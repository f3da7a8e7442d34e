// kvo/base/collections/element.cpp
#include "kvo/base/collections/element.h"

#include "kvo/base/array/arraychange.h"
#include "kvo/base/array/displaypath.h"
#include "kvo/base/parameters/customizableparameter.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/threads/deferredcall.h"
#include "kvo/base/uid.h"
#include "kvo/exception.h"

namespace kvo::base {

uint32_t Element::getUid() const
{
    return Uid::Element;
}

bool Element::isSubclassOf(uint32_t uid) const
{
    // Checks its own uid first and then asks the base class, so a ListElement answers true for
    // Uid::ListElement, for Uid::Element and for whatever Customizable accepts.
    return uid == Uid::Element || Customizable::isSubclassOf(uid);
}

std::wstring Element::getClassName() const
{
    return L"Element";
}

SmartItem<Customizable> Element::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new Element(*this, info));
}

const std::wstring& Element::noNameAvailable()
{
    static const std::wstring text(L"No name available");
    return text;
}

std::wstring Element::getName() const
{
    ReadLockGuard guard(*this);
    return getName_L();
}

// With an owner, the name is the identifier the element is held under. With only an id of its own,
// it is the index in decimal, so index 3 gives "3". With neither, it is the fallback text, and a
// kvo::Exception from either lookup ends in that text too.
std::wstring Element::getName_L() const
{
    if (!hasOwnId() && !getOwner())
        return noNameAvailable();
    try {
        if (getOwner())
            return getOwnIdUnlocked();
        return std::to_wstring(getOwnIndexUnlocked());
    } catch (const kvo::Exception&) {
        return noNameAvailable();
    }
}

void Element::notifyNameChanged(const std::wstring& oldName, const kvo::Iid& originator)
{
    if (originator == kvo::Iid::none())
        return;
    // Name and index are read here and not passed in. A queued call therefore reports the name
    // valid when it runs, while oldName is the one captured when it was queued.
    const std::wstring name = getName();
    const unsigned index = getOwnIndex();
    SmartItem<ArrayChange> change(new ArrayChange(ArrayChange::Id, getIid(), static_cast<int>(index), &oldName,
                                                  &name, originator));
    const SmartItem<Array> owner = getOwnerLocked();
    // The owner's children hear of the change first, then the element sends its own event.
    owner->notifyChildren(index, change.get());
    sendChangeNow(originator, 2);
}

SmartItem<const Element> Element::getTargetElement() const
{
    return SmartItem<const Element>(this);
}

SmartItem<Element> Element::getTargetElement()
{
    return SmartItem<Element>(this);
}

std::wstring Element::getDescription() const
{
    static const std::wstring text(L"No description available.");
    return text;
}

void Element::queueNameChangedNotification(const SmartItem<Element>& element, const std::wstring& oldName,
                                           const kvo::Iid& originator, DeferredNotificationList* list)
{
    SmartItem<Element> held = element;
    // The lambda holds copies of the element, the old name and the originator, since it may run
    // after the caller's references have ended.
    appendOrCall(list, [held, oldName, originator]() { held->notifyNameChanged(oldName, originator); });
}

DisplayName Element::makeDisplayName(bool plainCount) const
{
    const int links = getOwnerLinkCount(1);
    // With 0 links the result is -1, or 0 if plainCount is set; with 3 links it is 3 either way.
    const int count = plainCount || links != 0 ? links : -1;
    return DisplayName(getDefaultElementName_L(), L"\xE000" + getName_L(), std::wstring(), count);
}

DisplayName Element::getDisplayName_L() const
{
    return makeDisplayName(false);
}

void Element::fill_L(Writer& writer)
{
    // Tested here so that an element without id and owner is written as "NoName" and not with the
    // fallback text of getName_L(). A failed lookup still prints that fallback.
    const bool held = hasOwnId() || getOwner();
    writer << "Element name: " << (held ? getName_L() : std::wstring(L"NoName")) << "\r\n";
    writer << "Element iid: " << getIid().toWString() << "\r\n";
    writer << "Inherits from: ";
    Customizable::fill_L(writer);
}

uint32_t ListElement::getUid() const
{
    return Uid::ListElement;
}

bool ListElement::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ListElement || Element::isSubclassOf(uid);
}

std::wstring ListElement::getClassName() const
{
    return L"ListElement";
}

DisplayName ListElement::getDisplayName_L() const
{
    return makeDisplayName(true);
}

SmartItem<Parameter> ListElement::createParameter_L(const std::wstring& identifier, const std::wstring& name,
                                                    const ParameterOptions& options, const std::wstring& description,
                                                    const std::wstring& help, const std::wstring& owner, int) const
{
    // The last argument of the call is ignored: whatever behaviour a caller asks for, the
    // parameter gets 4.
    SmartItem<Parameter> parameter(new CustomizableParameter(identifier, name, options, description, help, owner, this));
    parameter->setTransferableDataBehavior(4, false, kvo::Iid::null());
    return parameter;
}

} // namespace kvo::base
