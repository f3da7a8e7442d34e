// kvo/dev/calib/stepgauge/stepgaugebasedatatmpl.cpp
#include "kvo/dev/calib/stepgauge/stepgaugebasedatatmpl.h"

#include "kvo/base/array/array.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/base/storage/writer.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurement.h"
#include "kvo/dev/calib/stepgauge/stepgaugeverification.h"
#include "kvo/dev/calib/storedrecord.h"
#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

namespace {

// Adds the list of measurements to the run context kept by the base class, in both of its formats.
// In the Array the list is a nested array after the base fields; in the text file it is a line of
// column titles and one line per measurement. The column layout belongs to T, so this code only
// drives the loops and owns the order.
const wchar_t* const KeyMeasurements = L"Measurements";

} // namespace

// Both instantiations answer with the same uid and class name, so neither tells which kind of
// measurement the list holds.
template <typename T>
uint32_t StepGaugeBaseDataTmpl<T>::getUid() const
{
    return Uid::StepGaugeBaseDataTmpl;
}

template <typename T>
bool StepGaugeBaseDataTmpl<T>::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StepGaugeBaseDataTmpl || StepGaugeBaseData::isSubclassOf(uid);
}

template <typename T>
std::wstring StepGaugeBaseDataTmpl<T>::getClassName() const
{
    return L"StepGaugeBaseDataTmpl";
}

template <typename T>
void StepGaugeBaseDataTmpl<T>::fillArray(base::Array& array)
{
    StepGaugeBaseData::fillArray(array);
    base::SmartItem<base::Array> measurements(new base::Array);
    // The entries are added without keys and read back by index, so the check is turned off before
    // the first one goes in.
    measurements->disableIdentifierCheck();
    measurements->reserve(static_cast<unsigned>(m_measurements.size()));
    // Dereferencing before taking the address is deliberate: an empty pointer raises its exception
    // here instead of being passed on as null.
    for (const base::SmartItem<T>& measurement : m_measurements)
        measurements->addStorable(base::SmartItem<base::Storable>(&*measurement), kvo::Iid::none());
    array.addArray(KeyMeasurements, measurements, kvo::Iid::none());
}

template <typename T>
void StepGaugeBaseDataTmpl<T>::fromArray(const base::Array& source, bool notify)
{
    StepGaugeBaseData::fromArray(source, notify);
    const LogLocation here = KVO_HERE(FNC_fromArray, CLS_StepGaugeBaseDataTmpl);
    // Cleared only after the base fields were read, so a failure there keeps the old list. A later
    // failure leaves a partial one: if entry 2 is not a T, entries 0 and 1 remain.
    m_measurements.clear();
    const base::SmartItem<base::Array> measurements =
        getStoredRecord<base::Array>(const_cast<base::Array&>(source), KeyMeasurements, here);
    const unsigned count = measurements->getSize();
    m_measurements.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        m_measurements.push_back(getStoredObject<T>(*measurements, i, here));
}

template <typename T>
void StepGaugeBaseDataTmpl<T>::readMeasurements(base::TextReader& reader)
{
    reader.readLine();   // the column titles
    m_measurements.clear();
    // One object parses every line and a clone of it is stored. Storing the object itself would
    // make all entries point to the last line read.
    base::SmartItem<T> scratch(new T);
    while (scratch->readColumns(reader)) {
        base::SmartItem<base::Storable> copy = scratch->createClone();
        m_measurements.push_back(base::SmartItem<T>(static_cast<T*>(copy.get())));
    }
}

template <typename T>
void StepGaugeBaseDataTmpl<T>::writeMeasurements(base::TextWriter& writer)
{
    // The titles come from a temporary T because writing them is a virtual instance method; this
    // way an empty list still gets the title line that readMeasurements skips.
    base::SmartItem<T>(new T)->writeColumnHeaders(writer);
    for (const base::SmartItem<T>& measurement : m_measurements)
        measurement->writeColumns(writer);
}

// The member definitions are in this source file, so another T needs a line here, and an extern
// declaration in the header, or it will not link.
template class StepGaugeBaseDataTmpl<StepGaugeMeasurement>;
template class StepGaugeBaseDataTmpl<StepGaugeVerification>;

} // namespace kvo::dev::calib
