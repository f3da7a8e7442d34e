// Array XML written through an archive's file is the document the writer produces piece by piece,
// byte for byte, and stays the document it was before the writing path was buffered.
#include "kvo/base/array/array.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/multidoublevalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/stringvalues.h"
#include "kvo/iid.h"
#include "kvo/os/windowspath.h"
#include "kvo/util/archive.h"
#include "kvo/util/arrayxml.h"
#include "kvo/util/crc32.h"
#include "kvo/versionlines.h"
#include "tests/support/tempdir.h"
#include "tests/util/ziptesthelpers.h"
#include "tests/xml/xmltesthelpers.h"

#include <gtest/gtest.h>

#include <string>

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::FileArchive;
using ziptest::windowsPathOf;

namespace {

void add(Array& array, kvo::base::ValueType* value, const std::wstring& identifier)
{
    array.addElement(value, &identifier, kvo::Iid::none());
}

// Every kind of content the writer lays out: nested and shared Arrays, numbers, texts that need
// entities and escapes, long lists, anonymous elements; large enough to cross many buffer blocks.
SmartItem<Array> makeTree()
{
    SmartItem<Array> root(new Array());
    SmartItem<Array> shared(new Array());
    shared->addWString(L"note", L"shared <one> & \"only\" 'one'", kvo::Iid::none());
    for (int group = 0; group < 300; ++group) {
        SmartItem<Array> child(new Array());
        for (int i = 0; i < 12; ++i) {
            const std::wstring id = L"v" + std::to_wstring(i);
            switch (i % 6) {
            case 0: add(*child, new kvo::base::Double(group + i / 7.0), id); break;
            case 1: add(*child, new kvo::base::Long(group * i - 1000), id); break;
            case 2: add(*child, new kvo::base::WString(L"text <" + std::to_wstring(i) + L"> & more \x00e9\x20ac"), id); break;
            case 3: add(*child, new kvo::base::Bool(group % 2 == 0), id); break;
            case 4: child->addWString(std::wstring(L"tab\there, bell \x0007, ") + std::wstring(group % 40, L'x'), kvo::Iid::none()); break;
            default: add(*child, new kvo::base::ArrayValue(shared), id); break;
            }
        }
        if (group % 50 == 0) {
            auto* table = new kvo::base::MultiDoubleValue({3, 41}, 1);
            for (uint32_t i = 0; i < 3; ++i)
                for (uint32_t j = 0; j < 41; ++j)
                    table->getMultiDouble().setValue({i, j}, i * 0.25 - j * 1e-3);
            add(*child, table, L"table");
        }
        add(*root, new kvo::base::ArrayValue(child), L"g" + std::to_wstring(group));
    }
    return root;
}

class ArrayXmlFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kvo::VersionLineTables tables;
        tables.currentDataVersion = kvo::VersionNumber(1, 7, 1, 13);
        tables.firstDataVersion = kvo::VersionNumber(0, 81, 0, 0);
        kvo::registerVersionLineTables(tables);
    }
    void TearDown() override { kvo::registerVersionLineTables(kvo::VersionLineTables()); }

    kvo::test::TempDir m_dir;
};

} // namespace

TEST_F(ArrayXmlFile, FileHoldsTheBytesWrittenPieceByPieceUnchangedSinceBuffering)
{
    const SmartItem<Array> tree = makeTree();

    SmartItem<kvo::base::MemoryStream> memory(new kvo::base::MemoryStream(4096));
    kvo::VersionNumber version;
    kvo::util::writeArrayAsXml(version, 0, SmartItem<kvo::base::StreamBase>(memory), tree);
    const std::string direct = xmltest::bytesOf(*memory);

    {
        SmartItem<FileArchive> folder(new FileArchive(windowsPathOf(m_dir.file("settings")), 0));
        folder->writeArray(WindowsPath(L"tree.xml"), tree);
    }
    const std::string file = ziptest::readNative(m_dir.file("settings/tree.xml"));
    EXPECT_EQ(file, direct);

    // The document as the writer produced it before its file path was buffered.
    kvo::util::Crc32 crc;
    crc.update(file.data(), file.size());
    EXPECT_EQ(file.size(), 680768u);
    EXPECT_EQ(crc.getValue(), 3762386383u);
    EXPECT_EQ(xmltest::xmllintComplaint(file), "");
}
