// kvo/base/logs/logfiledata.h
#pragma once

#include "kvo/base/storage/storable.h"

namespace kvo::base {

class DefaultLogHandler;
class LogSequence;

// The content of a saved log file: its log sequences and, optionally, a log handler.
class LogFileData : public Storable
{
public:
    LogFileData();
    ~LogFileData() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Not cloned: an empty item.
    SmartItem<Storable> createClone() const override;

    // Adds the sequence under its name.
    void addSequence(const SmartItem<LogSequence>& sequence);
    unsigned getSequenceCount() const;
    SmartItem<LogSequence> getSequence(unsigned index) const;
    const SmartItem<DefaultLogHandler>& getLogHandler() const { return m_handler; }
    void setLogHandler(const SmartItem<DefaultLogHandler>& handler);

    // "Sequences", then "LogHandler": the own handler, else the process-wide default handler
    // unless the sequences are just its history and summary.
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

private:
    SmartItem<Array> m_sequences;
    SmartItem<DefaultLogHandler> m_handler;
};

} // namespace kvo::base
