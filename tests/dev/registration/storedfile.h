// tests/dev/registration/storedfile.h: stored files of older versions, written by the project's
// Array XML writer.
#pragma once

#include "kvo/base/array/array.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/util/arrayxml.h"
#include "tests/xml/xmltesthelpers.h"

#include <regex>
#include <string>

namespace kvo::test {

// A stored record of any class, also of one this program has no object for, to write the trees
// of old versions.
class StoredRecord : public base::Customizable
{
public:
    explicit StoredRecord(uint32_t uid) : m_uid(uid) {}
    uint32_t getUid() const override { return m_uid; }

private:
    uint32_t m_uid;
};

// The Array XML document of the tree, marked as written by a program of that data version.
inline std::string storedAsVersion(const base::SmartItem<base::Array>& root, const VersionNumber& version)
{
    base::SmartItem<base::MemoryStream> stream(new base::MemoryStream(1 << 16));
    VersionNumber written;
    util::writeArrayAsXml(written, 0, base::SmartItem<base::StreamBase>(stream), root);
    const std::string bytes = xmltest::bytesOf(*stream);
    std::wstring text = xmltest::textOf(*stream);
    const std::wstring old = version.toWString();
    text = std::regex_replace(text, std::wregex(L" ver=\"[0-9.-]*\""), L" ver=\"" + old + L"\"",
                              std::regex_constants::format_first_only);
    text = std::regex_replace(text, std::wregex(L" scd=\"[0-9.-]*\""), L" scd=\"" + old + L"\"",
                              std::regex_constants::format_first_only);
    const bool byteOrderMark = bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0;
    return (byteOrderMark ? std::string("\xFF\xFE") : std::string()) + xmltest::utf16(text);
}

// Reads the document as an archive reader does that accepts every version it can convert.
inline base::SmartItem<base::Array> readStored(const std::string& bytes)
{
    base::SmartItem<base::ConstMemoryStream> input(new base::ConstMemoryStream(bytes.data(), bytes.size()));
    const base::SmartItem<base::ConversionHandler> handler(new base::ConversionHandler(true, true));
    return util::readArrayFromXml(base::SmartItem<base::StreamBase>(input), 0, handler.get(), nullptr, nullptr);
}

} // namespace kvo::test
