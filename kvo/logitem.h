// kvo/logitem.h
//
// Log items: the framework's records of events and errors.
//
// How to raise an error (see kvo/exception.h):
//   #include "kvo/exception.h"
//   #include "kvo/base/messages.h"          // the namespace's catalogue
//   throw kvo::makeException(msg::IndexOutOfRange, {index, size - 1}, KVO_HERE(FNC_get, CLS_Array));
//   throw kvo::makeException(cause, msg::CanNotConvert, {}, KVO_HERE(FNC_f, CLS_C));   // with a nested cause
//   throw kvo::makeException(msg::X, {}, KVO_HERE(FNC_f, CLS_C), kvo::LogType::InternalError);
//   throw kvo::makeFatalException(msg::Y, KVO_HERE(FNC_f, CLS_C));                     // broken invariants
// Arguments: integers and doubles (marked never-translate), narrow texts (marked), wide texts
// (translated when shown unless they begin with U+E000; mark them with kvo::toNoTranslateText).
// KVO_HERE takes the function and class name descriptors of the catalogue (FNC_x, CLS_Y) and fills
// in the source file ("kvo/base/array") and line itself.
//
// Catalogues: one per namespace, in <folder>/messages.h (kvo/messages.h: NS_kvo, id 1;
// kvo/base/messages.h: NS_kvo_base, id 2; kvo/os/messages.h: NS_kvo_os, id 48; ...). Each holds
//   inline constexpr LogNamespace NS_kvo_os{48, "NS_kvo_os"};
//   namespace msg { inline constexpr LogMessage FileNotFound{7, L"...", &NS_kvo_os}; }
//   inline constexpr LogName FNC_open{"FNC_open", &NS_kvo_os};
//   inline constexpr LogName CLS_File{"CLS_File", &NS_kvo_os};
// and a lookup by number (msg::byNumber) over a table of every message.
#pragma once

#include <string>

#include "kvo/ansitime.h"
#include "kvo/autopointer.h"
#include "kvo/cloneable.h"
#include "kvo/iid.h"
#include "kvo/logarguments.h"
#include "kvo/logdata.h"
#include "kvo/loglocation.h"
#include "kvo/logmessage.h"
#include "kvo/logtext.h"

namespace kvo {

// Log types of log items.
struct LogType
{
    enum : int {
        Undefined = 0,
        Info = 1,
        Trace = 2,
        Development = 3,
        Warning = 4,
        Failure = 5,
        Error = 6,
        FatalError = 7,
        InternalError = 8,
        Jump = 9,
        Profile = 10,
        DebugOnly = 11,
        Diagnostic = 12,
    };
};

// Who a log item concerns.
struct LogCompany
{
    enum : int { None = 0, Maker = 1, PDFlib = 2 };
};

struct LogImportance
{
    enum : int { Normal = 50, High = 75 };
};

// The record of an event or error without its catalogue descriptors. It owns its cause,
// arguments, data and time stamp; a copy is a deep copy and a new item (new iid).
class LogItemBase : public Cloneable
{
public:
    LogItemBase(LogArgumentsBase* arguments, int line, int company, int type, LogDataBase* data,
                int importance, const std::wstring& comment);
    // The cause is cloned.
    LogItemBase(const LogItemBase& cause, LogArgumentsBase* arguments, int line, int company, int type,
                LogDataBase* data, int importance, const std::wstring& comment);
    LogItemBase(const LogItemBase& other);
    ~LogItemBase() override;
    // Keeps the own iid; everything else is copied from the source.
    LogItemBase& operator=(const LogItemBase& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    LogItemBase* createClone() const override = 0;

    virtual const LogMessage* getMessage() const = 0;
    virtual const LogName* getFunction() const = 0;
    virtual const LogName* getClass() const = 0;
    // The namespace of the message, else of the function name, else of the class name.
    virtual const LogNamespace* getNamespace() const;
    virtual const char* getFile() const = 0;
    // The multi-line dump: this item's fields, then its cause indented by two more spaces.
    virtual std::wstring toText(int depth) const;
    std::wstring toText() const { return toText(0); }

    // Field texts. N/A stands for a missing value (marked with U+E000 where the text is shown
    // through the translation lookup).
    std::wstring getText() const;
    std::wstring getReasonText() const;
    std::wstring getNumberText() const;
    std::wstring getFunctionText(bool pretty) const;
    std::wstring getClassText(bool pretty) const;
    std::wstring getNamespaceText(bool pretty) const;
    std::wstring getFileText() const;
    std::wstring getLineText() const;
    std::wstring getCountText() const;
    std::wstring getDataText() const;

    // Name tables of the scalar fields; each text is built once.
    static const std::wstring& companyToWString(int company);
    static const std::wstring& importanceToWString(int importance);
    static const std::wstring& typeToInternalWString(int type);
    static const std::wstring& typeToDisplayWString(int type);

    const LogItemBase* getCause() const { return m_cause; }
    const LogArgumentsBase* getArguments() const { return m_arguments; }
    int getLine() const { return m_line; }
    int getCompany() const { return m_company; }
    int getType() const { return m_type; }
    const LogDataBase* getData() const { return m_data; }
    int getImportance() const { return m_importance; }
    bool isHighImportance() const { return m_importance > LogImportance::Normal; }
    const std::wstring& getComment() const { return m_comment; }
    const AnsiTime& getTime() const { return *m_time; }
    int getCount() const { return m_count; }
    const Iid& getIid() const { return m_iid; }

    // Replaces every field at once: the objects passed in are taken over and the replaced ones
    // deleted (an object that is already held stays); the time value is copied.
    void set(LogItemBase* cause, LogArgumentsBase* arguments, int line, int company, int type,
             LogDataBase* data, int importance, const std::wstring& comment, const AnsiTime& time, int count);
    void incrementCount() { ++m_count; }

    // Verified typed copies; a copy of the wrong type is the pointer-cast fatal error.
    static LogItemBase* cloneLogItem(const LogItemBase& item);
    static LogArgumentsBase* cloneArguments(const LogArgumentsBase& arguments);
    static LogDataBase* cloneData(const LogDataBase& data);

    // Every given criterion holds (null descriptors and 0 are not given).
    bool matchesAll(const LogMessage* message, const LogName* function, const LogName* cls,
                    const LogNamespace* ns, int company, int type) const;
    // At least one given criterion holds.
    bool matchesAny(const LogMessage* message, const LogName* function, const LogName* cls,
                    const LogNamespace* ns, int company, int type) const;
    // matchesAll with the pattern's message, names, namespace, company and type.
    bool matchesAllOf(const LogItemBase& pattern) const;

protected:
    // Replaces the cause by a clone of `cause`.
    void replaceCause(const LogItemBase& cause);

private:
    LogItemBase* m_cause = nullptr;
    LogArgumentsBase* m_arguments = nullptr;
    int m_line = 0;
    int m_company = 0;
    int m_type = 0;
    LogDataBase* m_data = nullptr;
    int m_importance = 0;
    std::wstring m_comment;
    AutoPointer<AnsiTime> m_time;
    int m_count = 1;
    Iid m_iid;
};

// A log item with its catalogue message and the location that raised it.
class LogItem : public LogItemBase
{
public:
    LogItem(LogTextBase&& text, const LogLocation& location, int company, int type, LogDataBase* data,
            int importance, const std::wstring& comment);
    // Company: the maker.
    LogItem(LogTextBase&& text, const LogLocation& location, int type, LogDataBase* data, int importance,
            const std::wstring& comment);
    LogItem(const LogItemBase& cause, LogTextBase&& text, const LogLocation& location, int type,
            LogDataBase* data, int importance, const std::wstring& comment);
    LogItem(const LogItem& other);
    // A copy whose cause is a clone of `cause` instead of the source's.
    LogItem(const LogItem& other, const LogItemBase& cause);
    LogItem& operator=(const LogItem& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    LogItem* createClone() const override;

    const LogMessage* getMessage() const override { return m_message; }
    const LogName* getFunction() const override { return m_function; }
    const LogName* getClass() const override { return m_class; }
    const char* getFile() const override { return m_file; }

protected:
    LogItem(LogTextBase&& text, const LogLocation& location, const LogItemBase* cause, int company, int type,
            LogDataBase* data, int importance, const std::wstring& comment);

private:
    const LogMessage* m_message = nullptr;
    const LogName* m_function = nullptr;
    const LogName* m_class = nullptr;
    const char* m_file = nullptr;
};

} // namespace kvo
