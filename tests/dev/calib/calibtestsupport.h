#pragma once

#include "kvo/base/collections/collection.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/characterdecoder.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/dev/calib/calibrationencoder.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/exception.h"
#include "kvo/math/vector3dbase.h"
#include "kvo/os/windowspath.h"

#include <QCoreApplication>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace kvo::calibtest {

// The bytes of a stream as "CD CC CC 3D".
inline std::string hex(const std::string& bytes)
{
    std::string text;
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X", c);
        if (!text.empty())
            text += ' ';
        text += buffer;
    }
    return text;
}

inline std::string bytesOf(const kvo::base::MemoryStream& stream)
{
    return std::string(stream.getData(), static_cast<size_t>(stream.getDataSize()));
}

inline kvo::base::SmartItem<kvo::base::MemoryStream> streamOf(const std::string& bytes)
{
    kvo::base::SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(256));
    stream->write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream->setPosition(0);
    return stream;
}

// A binary calibration file built by hand, value by value, as the calibration encoder lays it out.
class FileBytes
{
public:
    FileBytes& number(double value)
    {
        const float stored = kvo::dev::calib::toFloat(value);
        m_bytes.append(reinterpret_cast<const char*>(&stored), 4);
        return *this;
    }
    FileBytes& integer(int32_t value)
    {
        m_bytes.append(reinterpret_cast<const char*>(&value), 4);
        return *this;
    }
    FileBytes& flag(bool value)
    {
        m_bytes += value ? '\x01' : '\x00';
        return *this;
    }
    // A table: count, the four line coefficients and first/increment, the samples as pairs.
    FileBytes& table(int32_t count, double first = 0.0, double increment = 0.0)
    {
        integer(count);
        for (int i = 0; i < 4; ++i)
            number(0.0);
        return number(first).number(increment);
    }
    // An axis without samples and lines.
    FileBytes& emptyAxis(bool negative)
    {
        flag(negative);
        for (int i = 0; i < 3; ++i) {
            table(0).number(0.0).number(0.0);   // rotation: offsets follow
            table(0);
        }
        return *this;
    }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// A wide text as the 7-bit bytes of a calibration text file.
inline std::string narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

inline kvo::base::SmartItem<kvo::base::BinaryReader> calibrationReader(const std::string& bytes)
{
    return kvo::base::SmartItem<kvo::base::BinaryReader>(
        new kvo::base::BinaryReader(streamOf(bytes).get(), new kvo::dev::calib::CalibrationDecoder()));
}

// A reader of a text calibration file as the calibration objects open one.
inline kvo::base::SmartItem<kvo::base::TextReader> textReader(const std::string& text)
{
    return kvo::base::SmartItem<kvo::base::TextReader>(
        new kvo::base::TextReader(streamOf(text).get(), new kvo::base::Ascii7BitDecoder(0), true, L"\r\n"));
}

// The message of the exception the call raises; null when it raises none.
template <typename Call>
const kvo::LogMessage* failureOf(Call call)
{
    try {
        call();
    } catch (const kvo::Exception& e) {
        return e.getMessage();
    }
    return nullptr;
}

// The item of the chain (the item or one of its causes) that carries the message; null when none does.
inline const kvo::LogItemBase* findInCauses(const kvo::LogItemBase& item, const kvo::LogMessage& message)
{
    for (const kvo::LogItemBase* link = &item; link; link = link->getCause())
        if (link->getMessage() == &message)
            return link;
    return nullptr;
}

inline void expectVector(const kvo::math::Vector3DBase& actual, const kvo::math::Vector3DBase& expected,
                         const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-12) << what;
}

// A new element of the collection class, as its createElement makes it.
template <typename CollectionClass, typename ElementClass>
kvo::base::SmartItem<ElementClass> newElementOf()
{
    kvo::base::SmartItem<CollectionClass> collection(new CollectionClass);
    const kvo::base::SmartItem<kvo::base::Element> element = collection->createElement();
    return kvo::base::SmartItem<ElementClass>(dynamic_cast<ElementClass*>(element.get()));
}

inline void expectSameEnvironment(const kvo::dev::calib::CalibratingEnvironmentInfo& actual,
                                  const kvo::dev::calib::CalibratingEnvironmentInfo& expected)
{
    EXPECT_EQ(actual.getMeasurementTime().getTime(), expected.getMeasurementTime().getTime());
    EXPECT_EQ(actual.getTemperature(), expected.getTemperature());
    EXPECT_EQ(actual.getOperatorName(), expected.getOperatorName());
    EXPECT_EQ(actual.getLocation(), expected.getLocation());
}

// A native path of this machine as the platform layer's path on drive Z.
inline kvo::os::WindowsPath windowsPathOf(const std::string& native)
{
    std::wstring text = L"Z:";
    for (char c : native)
        text += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return kvo::os::WindowsPath(text);
}

// Runs the call with a Qt application alive and the C library's numbers German (LC_ALL
// de_DE.UTF-8), as a GUI process would have them; false, without running it, when that locale is
// not installed. The locale and LC_ALL are restored afterwards.
template <typename Call>
bool withGermanNumbers(Call call)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* previousVariable = std::getenv("LC_ALL");
    const std::string previousValue = previousVariable ? previousVariable : "";
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    bool german = false;
    {
        int argc = 1;
        char name[] = "test_calib";
        char* argv[] = {name, nullptr};
        QCoreApplication application(argc, argv);   // sets the C library's locale from LC_ALL ...
        std::setlocale(LC_ALL, "");                   // ... but only once per process
        german = std::string(std::setlocale(LC_NUMERIC, nullptr)).rfind("de_DE", 0) == 0;
        if (german)
            call();
    }
    if (previousVariable)
        ::setenv("LC_ALL", previousValue.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    std::setlocale(LC_ALL, previous.c_str());
    return german;
}

} // namespace kvo::calibtest
