// kvo/os/win32/com/sysinfo/comsysteminformation.cpp
#include "kvo/os/win32/com/sysinfo/comsysteminformation.h"

#include "kvo/ansitime.h"
#include "kvo/base/array/array.h"
#include "kvo/base/smartitem.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/os/win32/com/com.h"
#include "kvo/os/win32/com/messages.h"
#include "kvo/os/win32/com/sysinfo/query.h"
#include "kvo/os/win32/com/sysinfo/regionalsettings.h"
#include "kvo/os/win32/com/sysinfo/systemdatasource.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

#include <mutex>

namespace kvo::os::win32::com {

namespace {

// Turns one category of hardware or system facts into captioned text rows, checks them against
// requirements and offers them as a tree. toArray is the outermost step: it takes the regional
// settings for category 12 and getInformation for the rest, which looks in the cache before it
// runs a query. getSystemInformation does the reading: it fetches objects from the data source,
// converts each property to text, lets the query check it and ends with the query's finish. Three
// categories stay in a cache shared between calls, whose mutex must be held while a record is
// touched.
const wchar_t* const FailedChecksIdentifier = L"Please Verify with System Requirements";

// The records of the categories that do not change while the program runs.
struct InformationCache
{
    // Guards the three records below. find does not take it, so a caller locks first and keeps the
    // lock for as long as it uses the returned pointer.
    std::mutex lock;
    SystemInformation serialPorts;   // 5
    SystemInformation mainboard;     // 8
    SystemInformation memory;        // 10

    // Maps a category number to its slot. Null means that the category is not kept, which the
    // readers and writers below treat as a normal case and not as an error.
    SystemInformation* find(int category)
    {
        switch (category) {
        case 5:
            return &serialPorts;
        case 8:
            return &mainboard;
        case 10:
            return &memory;
        default:
            return nullptr;
        }
    }
};

// The static is built on the first call, which the language makes safe across threads and which
// avoids any dependence on the order of global constructors.
InformationCache& cache()
{
    static InformationCache s_cache;
    return s_cache;
}

// The failures are raised where the Windows build raises them.
kvo::LogLocation runnerLocation(int line)
{
    return kvo::LogLocation(&FNC_getSystemInformation, &CLS_ComSystemInformation, "kvo/os/win32/com/comsysteminformation",
                            line);
}

// Joins with line feeds but leaves no blank lines: a separator is added only when text is already
// there and the new element has some. The list "", "a", "", "b" gives "a", a line feed and "b".
std::wstring joinElements(const std::vector<std::wstring>& elements)
{
    std::wstring value;
    for (const std::wstring& element : elements) {
        if (!value.empty() && !element.empty())
            value += L'\n';
        value += element;
    }
    return value;
}

// The kind decides which getter is valid and how the number is read: the 32-bit kinds are narrowed
// to their own signedness, while UInt64 has a getter of its own. A kind not listed gives an empty
// text, the same as a missing property.
std::wstring valueText(const PropertyValue& value)
{
    switch (value.getKind()) {
    case PropertyValue::Kind::Int32:
        return StringConverter::intToWString(static_cast<int32_t>(value.getInteger()));
    case PropertyValue::Kind::UInt32:
        return StringConverter::uintToWString(static_cast<uint32_t>(value.getInteger()));
    case PropertyValue::Kind::UInt64:
        return StringConverter::uint64ToWString(value.getUInt64());
    case PropertyValue::Kind::Bool:
        return StringConverter::boolToWString(value.getInteger() != 0);
    case PropertyValue::Kind::Text:
        return value.getText();
    case PropertyValue::Kind::Date:
        // Gives a sortable form without a zone, such as 2024-03-05T14:07:09.
        return kvo::AnsiTime(value.getInteger()).format(L"%Y-%m-%dT%H:%M:%S");
    case PropertyValue::Kind::Int32Array: {
        std::vector<std::wstring> texts;
        for (int32_t element : value.getIntegers())
            texts.push_back(StringConverter::intToWString(element));
        return joinElements(texts);
    }
    case PropertyValue::Kind::TextArray:
        return joinElements(value.getTexts());
    default:
        return std::wstring();
    }
}

} // namespace

// Reads all objects first and then builds one instance of rows per object, with the query
// supplying the property names, the captions and the checks. getQuery and finish stand outside the
// try block, so an exception from either reaches the caller.
SystemInformation ComSystemInformation::getSystemInformation(Query& query)
{
    SystemInformation information;
    std::wstring nameSpace;
    const std::wstring wql = query.getQuery(nameSpace);
    try {
        std::vector<SystemObject> objects;
        if (!wql.empty()) {
            if (!initializeSecurity())
                throw makeException(msg::CannotInitializeComSecurity, runnerLocation(__LINE__));
            initializeCom();
            objects = getSystemDataSource()->query(nameSpace, wql);
        }
        // Without a query text the rows are read once, without object: every value is empty.
        const size_t instances = wql.empty() ? 1 : objects.size();
        for (size_t instance = 0; instance < instances; ++instance) {
            // The pointer goes into the objects vector, which must therefore stay unchanged during
            // the loop. Without a query text the vector is empty, and null is passed on instead.
            const SystemObject* object = wql.empty() ? nullptr : &objects[instance];
            const int count = query.getPropertyCount();
            information.reserveRows(count + 1, static_cast<int>(instance));
            for (int index = 0; index < count; ++index) {
                std::wstring name;
                std::wstring caption;
                query.getProperty(index, name, caption);
                SystemInformation::Row row = getPropertyValue(object, name, caption);
                // The check sees the converted text and not the typed value, so a requirement has
                // to be written against the form that valueText produces. A missing property is
                // checked as an empty text.
                const bool passed = query.checkValue(name, row.second);
                information.addRow(row, static_cast<int>(instance), passed);
            }
        }
    } catch (const kvo::Exception& exception) {
        kvo::Log::write(exception);
    } catch (...) {
        // Kept silent, as the rows read so far are still worth showing.
    }
    // Runs after success and failure alike, so the query must cope with a record that has fewer
    // rows than expected, or none.
    query.finish(information);
    return information;
}

SystemInformation ComSystemInformation::queryInformation(int category)
{
    const std::unique_ptr<Query> query = createQuery(category);
    if (!query)
        return SystemInformation();
    return getSystemInformation(*query);
}

// Creates the query object just to ask it; nothing is read from the data source here.
bool ComSystemInformation::hasMultipleInstances(int category)
{
    const std::unique_ptr<Query> query = createQuery(category);
    return query && query->hasMultipleInstances();
}

// Tests the number only. A number for which createQuery has nothing still passes, and
// queryInformation then returns an empty record.
bool ComSystemInformation::isWmiCategory(int category)
{
    return category != 0 && category != 2 && category != 3 && category != 4;
}

// Returns a copy, made while the lock is still held, because a pointer into the cache could see a
// later write once the lock is gone.
SystemInformation ComSystemInformation::getCachedInformation(int category)
{
    InformationCache& kept = cache();
    std::lock_guard<std::mutex> guard(kept.lock);
    const SystemInformation* information = kept.find(category);
    return information ? *information : SystemInformation();
}

void ComSystemInformation::setCachedInformation(int category, const SystemInformation& information)
{
    InformationCache& kept = cache();
    std::lock_guard<std::mutex> guard(kept.lock);
    if (SystemInformation* slot = kept.find(category))
        *slot = information;
}

// The lock is not held during the query, only for the lookup and for the store. An empty result
// does not count as kept, so the next call queries again.
SystemInformation ComSystemInformation::getInformation(int category)
{
    SystemInformation information = getCachedInformation(category);
    if (!information.isEmpty() || !isWmiCategory(category))
        return information;
    information = queryInformation(category);
    setCachedInformation(category, information);
    return information;
}

// The row carries its caption in every case, so a property the source does not know still shows up
// as a caption with an empty value.
SystemInformation::Row ComSystemInformation::getPropertyValue(const SystemObject* object, const std::wstring& name,
                                                              const std::wstring& caption)
{
    SystemInformation::Row row(caption, std::wstring());
    if (!object)
        return row;
    if (const PropertyValue* value = object->find(name))
        row.second = valueText(*value);
    return row;
}

kvo::base::SmartItem<kvo::base::Array> ComSystemInformation::toArray(int category)
{
    using kvo::base::Array;
    using kvo::base::SmartItem;

    const bool regional = category == 12;
    const SystemInformation information = regional ? getRegionalSettings() : getInformation(category);
    if (information.isEmpty())
        return SmartItem<Array>();
    // Regional settings form a single instance; testing that first avoids creating a query for
    // category 12.
    const bool multiple = !regional && hasMultipleInstances(category);
    const kvo::Iid none = kvo::Iid::none();

    SmartItem<Array> array(new Array());
    try {
        array->disableIdentifierCheck();   // instances may share their first value
        array->reserve(static_cast<unsigned>(information.getSummaryRowCount() + information.getInstanceCount()));
        if (!information.areRequirementsMet())
            array->addWString(FailedChecksIdentifier, information.getFailedChecksText(), none);
        for (int i = 0; i < information.getSummaryRowCount(); ++i) {
            const SystemInformation::Row row = information.getSummaryRow(i);
            array->addWString(row.first, row.second, none);
        }
        if (multiple) {
            for (int instance = 0; instance < information.getInstanceCount(); ++instance) {
                const int rows = information.getRowCount(instance);
                // Row 0 is read below as the name of the sub-tree, so an instance without rows has
                // to be skipped.
                if (rows == 0)
                    continue;
                SmartItem<Array> rowArray(new Array());
                rowArray->reserve(static_cast<unsigned>(rows));
                // The first row only names the instance.
                array->addArray(information.getRow(0, instance).second, rowArray, none);
                // Starts at 1 because row 0 became the name: with the rows "COM1", "x" and "y" the
                // sub-tree is called "COM1" and holds two elements.
                for (int row = 1; row < rows; ++row) {
                    const SystemInformation::Row entry = information.getRow(row, instance);
                    rowArray->addWString(entry.first, entry.second, none);
                }
            }
        } else if (information.getInstanceCount() > 0) {
            // Here the first row is an ordinary element, so counting starts at 0, and just
            // instance 0 is shown.
            for (int row = 0; row < information.getRowCount(0); ++row) {
                const SystemInformation::Row entry = information.getRow(row, 0);
                array->addWString(entry.first, entry.second, none);
            }
        }
    } catch (...) {
        // What was built so far is still shown.
    }
    return array;
}

SystemInformation ComSystemInformation::getRegionalSettings()
{
    SystemInformation information;
    // Every row goes to instance 0 and is marked as passed, as no requirement is attached to these
    // settings.
    const auto add = [&information](const wchar_t* caption, const std::wstring& value) {
        information.addRow({caption, value}, 0, true);
    };
    add(L"Negative sign", getNegativeSign());
    add(L"Decimal separator", getDecimalSeparator());
    add(L"Thousand separator", getThousandSeparator());
    add(L"Positive number", translate(formatNumber(123456789)));
    add(L"Negative number", translate(formatNumber(-123456789)));
    // Taken once, so that the two date rows and the time row describe the same moment.
    const kvo::AnsiTime now;
    // Each pass shows the pattern followed by today's date written with it, in the form "pattern
    // (date)".
    for (const bool shortForm : {true, false})
        add(shortForm ? L"Date format (short)" : L"Date format (long)",
            StringConverter::format(L"%1 (%2)", translate(getDateFormatPattern(shortForm)),
                                    translate(formatDate(now, shortForm))));
    add(L"Time format", translate(formatTime(now)));
    return information;
}

} // namespace kvo::os::win32::com
