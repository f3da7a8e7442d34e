#pragma once

#include "kvo/base/array/array.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/dev/calib/calibrationencoder.h"
#include "kvo/dev/calib/compat/basetable.h"
#include "kvo/dev/calib/tables/calibrationaxis2.h"
#include "kvo/dev/calib/tables/calibrationtable2.h"
#include "kvo/dev/calib/tables/mixedtranslationtable2.h"
#include "kvo/dev/calib/tables/rotationtable2.h"
#include "kvo/dev/calib/tables/squarenesscorrection2.h"
#include "kvo/dev/calib/uid.h"

#include "tests/dev/calib/calibtestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvo::calibtest {

using List = std::vector<double>;

// The text the object writes through a wide-string writer.
template <typename T>
std::wstring textOf(const T& object)
{
    base::SmartItem<base::WStringWriter> writer(new base::WStringWriter);
    object.write(*writer);
    return writer->getString();
}

// The text a call writes through a wide-string writer.
template <typename Call>
std::wstring textWrittenBy(Call call)
{
    base::SmartItem<base::WStringWriter> writer(new base::WStringWriter);
    call(*writer);
    return writer->getString();
}

// The binary form, with the calibration encoder (every double a float) or the native one.
template <typename T>
std::string bytesWrittenBy(const T& object, bool calibrationEncoder)
{
    base::SmartItem<base::MemoryStream> stream(new base::MemoryStream(256));
    {
        base::SmartItem<base::BinaryWriter> writer(
            calibrationEncoder ? new base::BinaryWriter(stream.get(), new dev::calib::CalibrationEncoder())
                               : new base::BinaryWriter(stream.get()));
        object.store(*writer);
    }
    return bytesOf(*stream);
}

inline base::SmartItem<base::BinaryReader> nativeReader(const std::string& bytes)
{
    return base::SmartItem<base::BinaryReader>(new base::BinaryReader(streamOf(bytes).get()));
}

// A first-generation table with samples at equally spaced positions and the two lines.
inline dev::calib::TranslationTable firstGenerationTable(const List& positions, const List& staticSamples,
                                                         const List& hysteresisSamples,
                                                         const math::LinearFunction& staticLine,
                                                         const math::LinearFunction& hysteresisLine)
{
    dev::calib::TranslationTable table;
    table.setFromPoints(positions, staticSamples, hysteresisSamples);
    table.setLines(staticLine.getSlope(), staticLine.getIntercept(), hysteresisLine.getSlope(),
                   hysteresisLine.getIntercept());
    return table;
}

// A line table set from samples; normalised, so its trend sits in the base line.
inline dev::calib::LineTable2 lineTable(double first, double increment, const List& samples,
                                        const math::LinearFunction& line = math::LinearFunction(0, 0))
{
    dev::calib::LineTable2 table;
    table.set(first, increment, samples);
    table.add(line);
    return table;
}

// What the class factory makes by uid: an empty object of the class.
inline base::SmartItem<base::Storable> makeStored(uint32_t uid)
{
    using namespace kvo::dev::calib;
    switch (uid) {
    case Uid::CalibrationTable2:
        return base::SmartItem<base::Storable>(new CalibrationTable2());
    case Uid::RotationTable2:
        return base::SmartItem<base::Storable>(new RotationTable2());
    case Uid::TranslationTable2:
        return base::SmartItem<base::Storable>(new TranslationTable2());
    case Uid::MixedTranslationTable2:
        return base::SmartItem<base::Storable>(new MixedTranslationTable2());
    case Uid::CalibrationAxis2:
        return base::SmartItem<base::Storable>(new CalibrationAxis2());
    case Uid::SquarenessCorrection2:
        return base::SmartItem<base::Storable>(new SquarenessCorrection2());
    default:
        ADD_FAILURE() << "no class for uid " << uid;
        return base::SmartItem<base::Storable>();
    }
}

// The object rebuilt from its Array form as a reader of stored data rebuilds it: every stored
// object in the tree is made anew by its uid and filled from its own Array.
inline base::SmartItem<base::Storable> rebuilt(base::Storable& original)
{
    base::SmartItem<base::Array> array = original.toArray();
    for (unsigned i = 0; i < array->getSize(); ++i) {
        if (array->getType(i) == base::ValueTypeCode::Storable)
            array->setStorable(i, rebuilt(*array->getStorable(i)), Iid::none());
    }
    base::SmartItem<base::Storable> fresh = makeStored(array->getStorableUid());
    fresh->fromArray(*array, false);
    return fresh;
}

template <typename T>
base::SmartItem<T> rebuiltAs(base::Storable& original)
{
    base::SmartItem<base::Storable> fresh = rebuilt(original);
    return base::SmartItem<T>(dynamic_cast<T*>(fresh.get()));
}

inline void expectSameLineTable(const dev::calib::LineTable2& actual, const dev::calib::LineTable2& expected,
                                const std::string& what)
{
    EXPECT_EQ(actual.getSamples(), expected.getSamples()) << what;
    if (actual.hasSamples()) {
        EXPECT_EQ(actual.getFirstPosition(), expected.getFirstPosition()) << what;
        EXPECT_EQ(actual.getPositionIncrement(), expected.getPositionIncrement()) << what;
    }
    EXPECT_EQ(actual.getBaseLine().getSlope(), expected.getBaseLine().getSlope()) << what;
    EXPECT_EQ(actual.getBaseLine().getIntercept(), expected.getBaseLine().getIntercept()) << what;
}

} // namespace kvo::calibtest
