// kvo/base/logs/logfiledata.cpp
#include "kvo/base/logs/logfiledata.h"

#include "kvo/base/array/array.h"
#include "kvo/base/logs/defaultloghandler.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/uid.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storedobject.h"
#include "kvo/cast.h"
#include "kvo/exceptionassert.h"
#include "kvo/log.h"

namespace kvo::base {

namespace {

// Collects log sequences and an optional handler into one storable unit. Sequences are held in an
// array in the order they were added, and both storing and loading walk it by index, so that order
// survives a round trip. Storing may also pull in the handler currently installed in kvo::Log, so
// the result depends on process state as well as on this object. Loading replaces both the
// sequences and the handler.
const std::wstring keySequences = L"Sequences";
const std::wstring keyLogHandler = L"LogHandler";

} // namespace

LogFileData::LogFileData() : m_sequences(new Array())
{
}

LogFileData::~LogFileData() = default;

uint32_t LogFileData::getUid() const
{
    return Uid::LogFileData;
}

bool LogFileData::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LogFileData || Storable::isSubclassOf(uid);
}

std::wstring LogFileData::getClassName() const
{
    return L"LogFileData";
}

SmartItem<Storable> LogFileData::createClone() const
{
    return {};
}

void LogFileData::setLogHandler(const SmartItem<DefaultLogHandler>& handler)
{
    m_handler = handler;
}

void LogFileData::addSequence(const SmartItem<LogSequence>& sequence)
{
    // The name is read once, here: renaming the sequence later does not change the identifier it
    // is filed under.
    m_sequences->addStorable(sequence->getName(), sequence, kvo::Iid::null());
}

unsigned LogFileData::getSequenceCount() const
{
    return m_sequences->getSize();
}

SmartItem<LogSequence> LogFileData::getSequence(unsigned index) const
{
    SmartItem<LogSequence> sequence = Cast::dynamicPointerCast<LogSequence>(m_sequences->getStorable(index));
    // The cast gives an empty item when the entry is of another type, so callers get a real
    // LogSequence or the assertion fails.
    KVO_ASSERT(sequence.isValid());
    return sequence;
}

void LogFileData::fillArray(Array& array)
{
    SmartItem<Array> sequences(new Array());
    const unsigned count = m_sequences->getSize();
    for (unsigned index = 0; index < count; ++index) {
        // An unnamed sequence is stored without identifier: the stored forms keep no empty one.
        const std::wstring name = m_sequences->hasId(index) ? m_sequences->getId(index) : std::wstring();
        if (name.empty())
            sequences->addStorable(m_sequences->getStorable(index), kvo::Iid::none());
        else
            sequences->addStorable(name, m_sequences->getStorable(index), kvo::Iid::none());
    }
    array.addArray(keySequences, sequences, kvo::Iid::none());
    // An own handler is stored at once; the duplicate check further down applies only to the
    // process-wide one.
    if (m_handler) {
        array.addStorable(keyLogHandler, m_handler, kvo::Iid::none());
        return;
    }
    auto* wrapper = dynamic_cast<DefaultLogHandlerWrapper*>(kvo::Log::getLogHandler());
    // The installed handler counts only if it is the wrapper and has a handler inside. With any
    // other kind, just the sequences are stored.
    if (!wrapper || !wrapper->getHandler())
        return;
    const SmartItem<DefaultLogHandler>& handler = wrapper->getHandler();
    if (count == 2) {
        // A file of just the handler's own two sequences needs no second copy of them.
        const Storable* first = m_sequences->getStorable(0u).get();
        const Storable* second = m_sequences->getStorable(1u).get();
        const Storable* history = handler->getHistory().get();
        const Storable* summary = handler->getSummary().get();
        // Compares object identity, not content, and accepts either order. History plus summary
        // stops here; history plus some other sequence, or three sequences, goes on and stores the
        // handler too.
        if ((first == history && second == summary) || (first == summary && second == history))
            return;
    }
    array.addStorable(keyLogHandler, handler, kvo::Iid::none());
}

void LogFileData::fromArray(const Array& stored, bool)
{
    Array& array = const_cast<Array&>(stored);
    SmartItem<Array> storedSequences = array.getArray(keySequences);
    // Filled apart from m_sequences, which is replaced only after the loop, so an exception from a
    // damaged entry leaves the previous sequences in place.
    SmartItem<Array> sequences(new Array());
    const unsigned count = storedSequences->getSize();
    sequences->reserve(count);
    for (unsigned index = 0; index < count; ++index) {
        // The sequence carries its own name; the identifier, absent for an unnamed one, only
        // names the place of a damaged entry.
        const std::wstring place = storedSequences->hasId(index) ? storedSequences->getId(index)
                                                                 : L"[" + std::to_wstring(index) + L"]";
        SmartItem<LogSequence> sequence = storedAs<LogSequence>(storedSequences->getStorable(index), place,
                                                                KVO_HERE(FNC_fromArray, CLS_LogFileData));
        sequences->addStorable(sequence->getName(), sequence, kvo::Iid::none());
    }
    m_sequences = sequences;
    if (array.contains(keyLogHandler)) {
        m_handler = storedAs<DefaultLogHandler>(array.getStorable(keyLogHandler), keyLogHandler,
                                                KVO_HERE(FNC_fromArray, CLS_LogFileData));
    } else {
        // Without this an object loaded a second time would keep the handler of the earlier
        // content.
        m_handler = nullptr;
    }
}

} // namespace kvo::base
