// kvo/xml/arraywriter.cpp
#include "kvo/xml/arraywriter.h"

#include <algorithm>

#include "kvo/base/array/array.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/messages.h"
#include "kvo/base/values/multidouble.h"
#include "kvo/base/values/multiindex.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/exception.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/stringconverter.h"
#include "kvo/xml/messages.h"
#include "kvo/versionlines.h"
#include "kvo/xml/xmlwriter.h"

namespace kvo::xml {

namespace {

// Writes a graph of Arrays in two passes. collect() walks from the root, gives every distinct
// object a number and begins transactions on the customizable ones; write() then picks the
// versions and emits one definition per object, while writeValue() and writeReference() turn
// pointers into numbers through getAddress(). All numbers must be known before output starts,
// because a value can refer to an object whose definition comes later. The object map and the
// address list are filled once and not cleared.
constexpr uint32_t CustomizableUid = 0x2002F;
// The kind is also the index into the tag table of writeDefinition(), so a new or changed value
// needs the matching entry there.
constexpr int KindArray = 1;
constexpr int KindStorable = 2;
constexpr int KindCustomizable = 3;

bool isCustomizable(const base::Array& array)
{
    return array.isSubclassOf(CustomizableUid);
}

// The Array a value of type Array holds.
base::SmartItem<base::Array> heldArray(const base::ValueType& value)
{
    if (const auto* arrayValue = dynamic_cast<const base::ArrayValue*>(&value))
        return arrayValue->getArray();
    return value.toArray(false);
}

std::wstring lowerTypeName(const base::ValueType& value)
{
    return StringConverter::toLower(std::wstring(value.getTypeName()));
}

// Ends the transactions begun while collecting, last first, however the write ends.
class TransactionEnder
{
public:
    explicit TransactionEnder(std::vector<base::SmartItem<base::Array>>& arrays) : m_arrays(arrays) {}
    ~TransactionEnder()
    {
        for (auto it = m_arrays.rbegin(); it != m_arrays.rend(); ++it) {
            // The try sits inside the loop so that one failing end does not leave the other
            // transactions open. An Exception that left the destructor would terminate the
            // program.
            try {
                (*it)->endTransaction(false);
            } catch (const Exception&) {
                // Nothing can be done about it on the way out.
            }
        }
        m_arrays.clear();
    }

private:
    std::vector<base::SmartItem<base::Array>>& m_arrays;
};

} // namespace

VersionNumber chooseDataVersion(const VersionNumber& a, const VersionNumber& b)
{
    // Being newer is not enough: a newer a from another branch still loses to b. Equal versions
    // also give b.
    if (b < a && a.isSameBranch(b))
        return a;
    return b;
}

ArrayWriter::ArrayInfo::ArrayInfo(int kind, uint32_t address, const base::SmartItem<base::Array>& array)
    : kind(kind)
    , address(address)
    , array(array)
{
}

// The address 1 has to match the initial m_nextAddress. collect() enters the root first, so the
// entry in m_objects gets the same number that write() puts in the root attribute.
ArrayWriter::ArrayWriter(const base::SmartItem<base::Array>& root)
    : m_root(root.isValid() && isCustomizable(*root) ? KindCustomizable : KindArray, 1, root)
    , m_std(kvo::firstDataVersion())
    , m_defaultStd(kvo::firstDataVersion())
    , m_scd(kvo::currentDataVersion())
{
}

ArrayWriter::~ArrayWriter() = default;

// The lookup compares pointers, so the identity must be the one collect() used: the Array itself,
// or for a stored object the Storable and not the Array form made of it.
uint32_t ArrayWriter::getAddress(const void* identity) const
{
    const auto it = m_objects.find(identity);
    if (it == m_objects.end())
        throw makeException(msg::ObjectAddressNotFound, KVO_HERE(FNC_getAddress, CLS_ArrayWriter));
    return it->second.address;
}

// Depth first in order of discovery, without recursion: a deep tree must not exhaust the stack.
void ArrayWriter::collect()
{
    struct Pending
    {
        // Not owning; the ArrayInfo in m_objects keeps the Array alive while it is on the stack.
        base::Array* array;
        unsigned next;
    };
    std::vector<Pending> stack;

    auto enter = [&](int kind, const void* identity, const base::SmartItem<base::Array>& array) {
        const uint32_t address = m_nextAddress++;
        ArrayInfo& info = m_objects[identity];
        info = ArrayInfo(kind, address, array);
        // The pointer stays good because a std::map does not move its entries when others are
        // inserted.
        m_byAddress.push_back(&info);
        if (kind == KindCustomizable) {
            array->beginTransaction();
            // Recorded only after the transaction has begun, so a begin that throws is not
            // followed by an end.
            m_transactions.push_back(array);
        }
        const uint32_t uid = array->getStorableUid();
        // Each uid is looked up once, however many Arrays carry it. Zero means no uid and has no
        // part in the choice of version.
        if (uid != 0 && std::find(m_uids.begin(), m_uids.end(), uid) == m_uids.end()) {
            base::VersionTransitionRegistry::getMaximumVrm(static_cast<int>(uid), true, m_maximumVrm, m_maximumSub);
            m_uids.push_back(uid);
        }
        stack.push_back({array.get(), 0});
    };

    enter(m_root.kind, m_root.array.get(), m_root.array);
    // Example: the root holds A and B, and A holds C. The root gets 1, A gets 2, C gets 3 and B
    // gets 4, because the walk goes into A before it returns to the root's next element.
    while (!stack.empty()) {
        Pending& top = stack.back();
        if (top.next >= top.array->getSize()) {
            stack.pop_back();
            continue;
        }
        // The index moves on before enter() is called. Its push can reallocate the stack and leave
        // top dangling, so top must not be used after that.
        const base::ValueType* value = top.array->getValue(top.next++);
        if (!value)
            continue;
        const int type = value->getType();
        if (type == base::ValueTypeCode::Array) {
            const base::SmartItem<base::Array> held = heldArray(*value);
            // An object already in the map is not entered again. This keeps shared objects to one
            // definition and ends the walk when the graph has a cycle.
            if (m_objects.find(held.get()) == m_objects.end())
                enter(isCustomizable(*held) ? KindCustomizable : KindArray, held.get(), held);
        } else if (type == base::ValueTypeCode::Storable) {
            const base::SmartItem<base::Storable> storable = value->getStorable();
            if (m_objects.find(storable.get()) == m_objects.end()) {
                const base::SmartItem<base::Array> form = storable->toArray();
                // Must come before enter(), which advances m_nextAddress; here it is still the
                // address this object is about to get.
                m_storedForms[form.get()] = m_nextAddress;
                enter(KindStorable, storable.get(), form);
            }
        }
    }
}

void ArrayWriter::write(const base::SmartItem<base::StreamBase>& stream, int16_t moduleId)
{
    // Made before collect() so that transactions already begun are ended when collecting throws
    // halfway. It refers to the vector, which is still empty at this point.
    TransactionEnder transactions(m_transactions);
    collect();
    // Without any uid in the graph no maximum was looked up, so the default from the constructor,
    // the first data version, is written.
    if (!m_uids.empty()) {
        m_std = chooseDataVersion(m_maximumVrm, m_maximumSub);
        m_scd = kvo::currentDataVersion();
    } else {
        m_std = m_defaultStd;
    }

    XmlWriter writer(stream);
    writer.writeDeclaration(true, std::wstring());
    writer.writeComment(StringConverter::format(L"%1, %2", getSoftwareModuleShortName(moduleId),
                                                getSoftwareModuleVersion(moduleId).toWString()));
    writer.startElement(L"data");
    writer.writeAttribute(L"ver", m_std.toWString());
    writer.writeAttribute(L"scd", m_scd.toWString());
    writer.writeAttribute(L"root", m_root.address);
    for (const ArrayInfo* info : m_byAddress)
        writeDefinition(writer, *info);
    writer.endElement(L"data");
}

void ArrayWriter::writeDefinition(XmlWriter& writer, const ArrayInfo& info)
{
    // Indexed by kind: 1 gives arr, 2 sto and 3 cus. The first entry only fills slot 0.
    static const wchar_t* const tags[] = {L"arr", L"arr", L"sto", L"cus"};
    const wchar_t* tag = tags[info.kind];
    base::Array& array = *info.array;
    const unsigned size = array.getSize();

    writer.startElement(tag);
    writer.writeAttribute(L"addr", info.address);
    writer.writeAttribute(L"size", static_cast<uint32_t>(size));
    const auto uid = static_cast<int32_t>(array.getStorableUid());
    if (uid != 0)
        writer.writeAttribute(L"uid", uid);
    // The root's owner may lie outside the graph, where getAddress() would throw, so it is not
    // asked for.
    if (info.address != m_root.address) {
        const base::SmartItem<base::Array> owner = array.getOwner();
        // An Array form is not a key of m_objects, only its Storable is, so looking up such an
        // owner would throw.
        if (owner.isValid() && m_storedForms.find(owner.get()) == m_storedForms.end())
            writer.writeAttribute(L"bwp", getAddress(owner.get()));
    }
    if (!array.isIdentifierCheckEnabled())
        writer.writeAttribute(L"duplicateIDs", true);

    for (unsigned index = 0; index < size; ++index) {
        writer.startElement(L"elem");
        writer.writeAttribute(L"idx", static_cast<uint32_t>(index));
        if (array.hasId(index)) {
            writer.startElement(L"id");
            writer.writeText(array.getId(index));
            writer.endElement(L"id");
        }
        // An element without a value still gets its elem tag and idx, so the number of elements
        // agrees with the size attribute.
        if (const base::ValueType* value = array.getValue(index))
            writeValue(writer, *value);
        writer.endElement(L"elem");
    }
    writer.endElement(tag);
}

void ArrayWriter::writeValue(XmlWriter& writer, const base::ValueType& value)
{
    const int type = value.getType();
    base::SmartItem<base::Array> held;
    std::wstring name;
    if (type == base::ValueTypeCode::Array) {
        held = heldArray(value);
        name = isCustomizable(*held) ? L"cust" : L"array";
    } else {
        name = lowerTypeName(value);
    }

    writer.startElement(name);
    // Only bits 1 and 4 are kept, and 4 alone is the default that goes unwritten. Flags 6 become 4
    // and give no attribute; flags 7 become 5 and are written.
    const int flags = value.getFlags() & 5;
    if (flags != 4)
        writer.writeAttribute(L"flags", static_cast<uint32_t>(flags));
    const int16_t quantity = value.getQuantityId();
    if (quantity != 0)
        writer.writeAttribute(L"qty", quantity);

    switch (type) {
    case base::ValueTypeCode::Nil:
        break;
    case base::ValueTypeCode::Array:
        writer.writeValue(getAddress(held.get()));
        break;
    case base::ValueTypeCode::Storable:
        writer.writeValue(getAddress(value.getStorable().get()));
        break;
    case base::ValueTypeCode::Reference:
        writeReference(writer, value.getReference());
        break;
    case base::ValueTypeCode::MultiDouble: {
        const base::MultiDouble& table = value.getMultiDouble();
        const std::vector<uint32_t>& sizes = table.getDimensions();
        writer.writeList(L"bnds", L"size", sizes, L"dim");
        // No dimensions means no values, not the 1 an empty product would give. Sizes 3 and 4 give
        // 12, and a size of 0 makes the count 0.
        uint64_t count = sizes.empty() ? 0 : 1;
        for (uint32_t size : sizes)
            count *= size;
        writer.startElement(L"dvec");
        writer.writeAttribute(L"size", static_cast<uint32_t>(count));
        base::MultiIndex index;
        index.setDimensions(sizes);
        for (uint64_t k = 0; k < count && !index.isDone(); ++k) {
            // Indenting is on for values 0, 50, 100 and so on, and off for the 49 after each.
            writer.setIndenting(k % 50 == 0);
            writer.startElement(L"dval");
            writer.writeValue(table.getValue(index.getIndices()));
            writer.endElement(L"dval");
            index.advance(1);
        }
        // The loop mostly ends with indenting off, for example after 12 values, so it is restored
        // for the end tag and all that follows.
        writer.setIndenting(true);
        writer.endElement(L"dvec");
        break;
    }
    default:
        writer.writeText(value.toWString());
    }
    writer.endElement(name);
}

void ArrayWriter::writeReference(XmlWriter& writer, const base::Reference& reference)
{
    // These attributes belong to the element writeValue() has just started, so they must be
    // written before the first child element.
    writer.writeAttribute(L"lnk", reference.isLinked());
    writer.writeAttribute(L"usg", static_cast<int32_t>(reference.getUsage()));

    // The base is an Array or a stored object of the graph; anything else has no address.
    base::LinkParentBase* base = reference.getBase();
    // The casts matter: the map keys are Array and Storable pointers, and the address of the
    // LinkParentBase part of the same object can differ. If neither cast succeeds the identity
    // stays null.
    const void* identity = nullptr;
    if (auto* array = dynamic_cast<base::Array*>(base))
        identity = array;
    else if (auto* storable = dynamic_cast<base::Storable*>(base))
        identity = storable;
    writer.startElement(L"base");
    writer.writeValue(getAddress(identity));
    writer.endElement(L"base");

    const base::WStringPath path = reference.getPath();
    writer.startElement(L"item");
    writer.writeAttribute(L"sep", path.getSeparator());
    writer.writeText(path.toWString());
    writer.endElement(L"item");

    const base::TypeInfo type = reference.getTypeInfo();
    writer.startElement(L"type");
    if (type.getQuantityId() != 0)
        writer.writeAttribute(L"qty", type.getQuantityId());
    if (type.getUid() != 0)
        writer.writeAttribute(L"uid", static_cast<int32_t>(type.getUid()));
    writer.writeValue(static_cast<int32_t>(type.getType()));
    writer.endElement(L"type");
}

} // namespace kvo::xml
