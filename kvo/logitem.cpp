// kvo/logitem.cpp
#include "kvo/logitem.h"

#include "kvo/cast.h"
#include "kvo/stringconverter.h"
#include "kvo/uid.h"

namespace kvo {

namespace {

// Builds, copies, assigns and matches log items, which hold their cause, arguments and data
// through raw owning pointers. Copies are deep: the cloneOrNull helpers pass null through and
// otherwise use the static clone functions, which clone virtually and check the resulting type.
// Since a cause is itself a log item, copying one item copies its whole cause chain. LogItem adds
// borrowed descriptor pointers to the base's fields, and the matching methods read them through
// the virtual getters.
LogItemBase* cloneOrNull(const LogItemBase* item) { return item ? LogItemBase::cloneLogItem(*item) : nullptr; }
LogArgumentsBase* cloneOrNull(const LogArgumentsBase* arguments)
{
    return arguments ? LogItemBase::cloneArguments(*arguments) : nullptr;
}
LogDataBase* cloneOrNull(const LogDataBase* data) { return data ? LogItemBase::cloneData(*data) : nullptr; }

// Letter case does not count.
bool sameName(const char* a, const char* b)
{
    if (!a || !b)
        return a == b;
    return StringConverter::compare(a, b, false) == 0;
}

// Compares ids, not addresses, and an absent namespace equals nothing, not even another absent
// one.
bool sameNamespace(const LogNamespace* a, const LogNamespace* b) { return a && b && a->id == b->id; }

// The message criterion; `strict` is matchesAny's form, which needs the pattern's namespace.
bool messageMatches(const LogMessage* item, const LogMessage& pattern, bool strict)
{
    if (!item || item->number != pattern.number)
        return false;
    // A pattern with number 7 and no namespace fits number 7 of any namespace for matchesAll, and
    // nothing for matchesAny.
    if (!pattern.ns)
        return !strict;
    return sameNamespace(item->ns, pattern.ns);
}

bool nameMatches(const LogName* item, const LogName& pattern, bool strict)
{
    if (!item || !sameName(item->name, pattern.name))
        return false;
    if (!pattern.ns)
        return !strict;
    return sameNamespace(item->ns, pattern.ns);
}

} // namespace

// Takes over arguments and data, which must come from new or be null; the destructor deletes them.
LogItemBase::LogItemBase(LogArgumentsBase* arguments, int line, int company, int type, LogDataBase* data,
                         int importance, const std::wstring& comment)
    : m_arguments(arguments), m_line(line), m_company(company), m_type(type), m_data(data),
      m_importance(importance), m_comment(comment), m_time(new AnsiTime())
{
}

LogItemBase::LogItemBase(const LogItemBase& cause, LogArgumentsBase* arguments, int line, int company, int type,
                         LogDataBase* data, int importance, const std::wstring& comment)
    : LogItemBase(arguments, line, company, type, data, importance, comment)
{
    // The delegated constructor has finished by now, so if cloning throws, the destructor runs and
    // frees arguments and data.
    m_cause = cloneLogItem(cause);
}

LogItemBase::LogItemBase(const LogItemBase& other)
    : Cloneable(other), m_line(other.m_line), m_company(other.m_company), m_type(other.m_type),
      m_importance(other.m_importance), m_comment(other.m_comment), m_count(other.m_count)
{
    // Take the time first: a source without one is fatal and nothing must leak then.
    m_time.reset(new AnsiTime(*other.m_time));
    // No destructor runs when this constructor throws, so the first two clones wait in
    // AutoPointers until the last one, the data, has succeeded; after that only pointers are
    // handed over.
    AutoPointer<LogItemBase> cause(cloneOrNull(other.m_cause));
    AutoPointer<LogArgumentsBase> arguments(cloneOrNull(other.m_arguments));
    m_data = cloneOrNull(other.m_data);
    m_cause = cause.release();
    m_arguments = arguments.release();
}

LogItemBase::~LogItemBase()
{
    delete m_cause;
    delete m_arguments;
    delete m_data;
}

LogItemBase& LogItemBase::operator=(const LogItemBase& other)
{
    if (this == &other)
        return *this;
    // The time and all clones are taken before the first delete: an error in one of these four
    // lines leaves the item unchanged, and the AutoPointers free the clones already made.
    const AnsiTime time = *other.m_time;
    AutoPointer<LogItemBase> cause(cloneOrNull(other.m_cause));
    AutoPointer<LogArgumentsBase> arguments(cloneOrNull(other.m_arguments));
    AutoPointer<LogDataBase> data(cloneOrNull(other.m_data));
    delete m_cause;
    m_cause = cause.release();
    delete m_arguments;
    m_arguments = arguments.release();
    delete m_data;
    m_data = data.release();
    m_line = other.m_line;
    m_company = other.m_company;
    m_type = other.m_type;
    m_importance = other.m_importance;
    m_comment = other.m_comment;
    *m_time = time;
    m_count = other.m_count;
    return *this;
}

uint32_t LogItemBase::getUid() const { return Uid::LogItemBase; }

bool LogItemBase::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LogItemBase || Cloneable::isSubclassOf(uid);
}

std::wstring LogItemBase::getClassName() const { return L"LogItemBase"; }

const LogNamespace* LogItemBase::getNamespace() const
{
    // The first descriptor present decides, even if its own namespace is null: a message without
    // one gives null and the function name is not asked.
    if (const LogMessage* message = getMessage())
        return message->ns;
    if (const LogName* function = getFunction())
        return function->ns;
    if (const LogName* cls = getClass())
        return cls->ns;
    return nullptr;
}

void LogItemBase::set(LogItemBase* cause, LogArgumentsBase* arguments, int line, int company, int type,
                      LogDataBase* data, int importance, const std::wstring& comment, const AnsiTime& time,
                      int count)
{
    // The pointer test lets a caller pass back the object already held without having it deleted;
    // null drops the held one.
    if (cause != m_cause) {
        delete m_cause;
        m_cause = cause;
    }
    if (arguments != m_arguments) {
        delete m_arguments;
        m_arguments = arguments;
    }
    if (data != m_data) {
        delete m_data;
        m_data = data;
    }
    m_line = line;
    m_company = company;
    m_type = type;
    m_importance = importance;
    m_comment = comment;
    *m_time = time;
    m_count = count;
}

void LogItemBase::replaceCause(const LogItemBase& cause)
{
    // Clone first: the argument may be the current cause or lie inside its chain, and would be
    // gone after the delete.
    LogItemBase* copy = cloneLogItem(cause);
    delete m_cause;
    m_cause = copy;
}

LogItemBase* LogItemBase::cloneLogItem(const LogItemBase& item)
{
    // The clone arrives as a plain Cloneable. The AutoPointer keeps owning it until the cast has
    // succeeded, so a cast that ends in an exception does not leak the copy.
    AutoPointer<Cloneable> copy(item.clone());
    LogItemBase* typed = Cast::dynamicPointerCast<LogItemBase>(copy.get());
    copy.release();
    return typed;
}

LogArgumentsBase* LogItemBase::cloneArguments(const LogArgumentsBase& arguments)
{
    AutoPointer<Cloneable> copy(arguments.clone());
    LogArgumentsBase* typed = Cast::dynamicPointerCast<LogArgumentsBase>(copy.get());
    copy.release();
    return typed;
}

LogDataBase* LogItemBase::cloneData(const LogDataBase& data)
{
    AutoPointer<Cloneable> copy(data.clone());
    LogDataBase* typed = Cast::dynamicPointerCast<LogDataBase>(copy.get());
    copy.release();
    return typed;
}

// Each criterion that is given can only reject, so a call with none given accepts the item.
// Because 0 means not given, company None and type Undefined cannot be asked for.
bool LogItemBase::matchesAll(const LogMessage* message, const LogName* function, const LogName* cls,
                             const LogNamespace* ns, int company, int type) const
{
    if (message && !messageMatches(getMessage(), *message, false))
        return false;
    if (function && !nameMatches(getFunction(), *function, false))
        return false;
    if (cls && !nameMatches(getClass(), *cls, false))
        return false;
    if (ns && !sameNamespace(getNamespace(), ns))
        return false;
    if (company != 0 && company != m_company)
        return false;
    if (type != 0 && type != m_type)
        return false;
    return true;
}

// With nothing given the result is false. For an item of company 1 and type 6, asking for company
// 2 and type 6 gives true here and false in matchesAll.
bool LogItemBase::matchesAny(const LogMessage* message, const LogName* function, const LogName* cls,
                             const LogNamespace* ns, int company, int type) const
{
    return (message && messageMatches(getMessage(), *message, true)) ||
           (function && nameMatches(getFunction(), *function, true)) ||
           (cls && nameMatches(getClass(), *cls, true)) || (ns && sameNamespace(getNamespace(), ns)) ||
           (company != 0 && company == m_company) || (type != 0 && type == m_type);
}

// The pattern's namespace comes from its message first, and so does the item's. A pattern with
// only a function name from namespace 2 therefore refuses an item raised by that function with a
// message of namespace 48.
bool LogItemBase::matchesAllOf(const LogItemBase& pattern) const
{
    return matchesAll(pattern.getMessage(), pattern.getFunction(), pattern.getClass(), pattern.getNamespace(),
                      pattern.getCompany(), pattern.getType());
}

// The base is initialized before the members, so takeArguments() runs before getMessage(). The
// arguments now belong to this item, while message, function, class and file are pointers to data
// that must outlive it.
LogItem::LogItem(LogTextBase&& text, const LogLocation& location, const LogItemBase* cause, int company,
                 int type, LogDataBase* data, int importance, const std::wstring& comment)
    : LogItemBase(text.takeArguments(), location.line, company, type, data, importance, comment),
      m_message(text.getMessage()), m_function(location.function), m_class(location.cls), m_file(location.file)
{
    if (cause)
        replaceCause(*cause);
}

LogItem::LogItem(LogTextBase&& text, const LogLocation& location, int company, int type, LogDataBase* data,
                 int importance, const std::wstring& comment)
    : LogItem(std::move(text), location, nullptr, company, type, data, importance, comment)
{
}

LogItem::LogItem(LogTextBase&& text, const LogLocation& location, int type, LogDataBase* data, int importance,
                 const std::wstring& comment)
    : LogItem(std::move(text), location, nullptr, LogCompany::Maker, type, data, importance, comment)
{
}

LogItem::LogItem(const LogItemBase& cause, LogTextBase&& text, const LogLocation& location, int type,
                 LogDataBase* data, int importance, const std::wstring& comment)
    : LogItem(std::move(text), location, &cause, LogCompany::Maker, type, data, importance, comment)
{
}

LogItem::LogItem(const LogItem& other)
    : LogItemBase(other), m_message(other.m_message), m_function(other.m_function), m_class(other.m_class),
      m_file(other.m_file)
{
}

// Delegating first also clones the cause of other; replaceCause then deletes that clone.
LogItem::LogItem(const LogItem& other, const LogItemBase& cause) : LogItem(other)
{
    replaceCause(cause);
}

LogItem& LogItem::operator=(const LogItem& other)
{
    if (this == &other)
        return *this;
    // The base goes first because its cloning can fail; until it succeeds, the descriptors below
    // still fit the old fields.
    LogItemBase::operator=(other);
    m_message = other.m_message;
    m_function = other.m_function;
    m_class = other.m_class;
    m_file = other.m_file;
    return *this;
}

uint32_t LogItem::getUid() const { return Uid::LogItem; }

bool LogItem::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LogItem || LogItemBase::isSubclassOf(uid);
}

std::wstring LogItem::getClassName() const { return L"LogItem"; }

LogItem* LogItem::createClone() const { return new LogItem(*this); }

} // namespace kvo
