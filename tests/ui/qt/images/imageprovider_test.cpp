/*
 * Checks how a usage number and a picture name lead to an embedded image, its size and its icon
 * slots, and what happens when the usage or the picture does not exist. Expected pictures are read
 * straight from the embedded tables by file name and compared with what the providers return. Log
 * entries for missing pictures appear once per file, so the tests that count them take an unused
 * name and start the capture before the first request.
 */
#include "tests/base/logcapture.h"
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/developmentphase.h"
#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/productversion.h"
#include "kvo/productversionregistry.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/imageprovider.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/images/imagetables.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/util/embeddedarchive.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>

#include <gtest/gtest.h>

#include <set>
#include <string>

using kvo::ui::qt::ImageProvider;
using kvo::ui::qt::ImageProviderBase;
using kvo::ui::test::tableImage;

namespace {

QImage imageOf(const QPixmap& pixmap)
{
    // Images of different pixel formats do not compare equal, so the format is fixed before a
    // comparison.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage widgetImage(const std::wstring& fileName)
{
    return tableImage(kvo::ui::qt::getImageTable(), fileName);
}

QImage placeholderImage(const std::wstring& fileName)
{
    return tableImage(kvo::ui::qt::getPlaceholderImageTable(), fileName);
}

QImage iconImage(const QIcon& icon, int size, QIcon::Mode mode, QIcon::State state)
{
    return imageOf(icon.pixmap(QSize(size, size), mode, state));
}

// The catalogue message and location of what a call throws; "none" when it throws nothing.
template <typename Call>
std::string failureOf(Call call)
{
    // Only kvo::Exception is turned into a string; an exception of another type leaves the helper
    // and fails the test.
    try {
        call();
    } catch (const kvo::Exception& e) {
        // Messages are compared by address, so an equal text from another catalogue entry does not
        // pass.
        if (e.getMessage() != &kvo::ui::qt::msg::UnknownUsage)
            return "another message";
        return std::string(e.getFile()) + " " + e.getFunction()->name + " " + e.getClass()->name;
    }
    return "none";
}

// Registers an application product version of a phase for one test.
class ApplicationPhase
{
public:
    explicit ApplicationPhase(int phase) : m_version(7, kvo::VersionNumber(1, 0, 0, 1), 2020, 2021, phase, 0)
    {
        kvo::ProductVersionTable table;
        table.applicationProductVersion = &m_version;
        kvo::registerProductVersionTable(table);
    }
    // The registered table points to m_version, so an empty one replaces it while the member still
    // exists.
    ~ApplicationPhase() { kvo::registerProductVersionTable(kvo::ProductVersionTable()); }

private:
    kvo::ProductVersion m_version;
};

} // namespace

TEST(ImageTables, HoldEveryPictureOnceSortedByName)
{
    const struct {
        const kvo::util::EmbeddedTable& table;
        size_t count;
    } cases[] = {
        {kvo::ui::qt::getImageTable(), 408},
        {kvo::ui::qt::getPlaceholderImageTable(), 18},
        {kvo::ui::qt::base::getImageTable(), 20},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.table.count, c.count);
        // Collects names without the part after the last underscore, so Undo_SN.png and
        // Undo_LA.png both count as "Undo".
        std::set<std::wstring> sets;
        for (size_t i = 0; i < c.table.count; ++i) {
            const kvo::util::EmbeddedEntry& entry = c.table.first[i];
            EXPECT_EQ(entry.type, kvo::util::EmbeddedEntry::Stored);
            if (i > 0) {
                // The strict comparison rules out duplicate names as well as a wrong order.
                EXPECT_LT(std::wstring(c.table.first[i - 1].name), std::wstring(entry.name));
            }
            EXPECT_FALSE(QImage::fromData(entry.data, int(entry.size)).isNull());
            const std::wstring name = entry.name;
            sets.insert(name.substr(0, name.rfind(L'_')));
        }
        if (c.count == 408) {
            EXPECT_EQ(sets.size(), 119u);
        }
    }
}

TEST(ImageProvider, UsagesGiveTheirFileAndSize)
{
    // The usage picks the letters after the underscore: usage 12 with "Undo" gives Undo_LN.png.
    // The picture keeps its own size rather than taking the width of its usage: XRed is 32 by 32
    // although getWidth gives 45 for usage 14, and usage 9 gives 128 by 64 although its width is
    // 0.
    const struct {
        int usage;
        const wchar_t* name;
        const wchar_t* file;
        QSize size;
    } cases[] = {
        {2, L"Info", L"Info_MN.png", {20, 20}},
        {4, L"Setup", L"Setup_XN.png", {32, 32}},
        {6, L"Fatal", L"Fatal_HN.png", {48, 48}},
        {7, L"SingleLink", L"SingleLink_EN.png", {17, 17}},
        {9, L"WizardImageFinish", L"WizardImageFinish_CN.png", {128, 64}},
        {11, L"Loop", L"Loop_SN.png", {20, 20}},
        {12, L"Undo", L"Undo_LN.png", {32, 32}},
        {13, L"Camera", L"Camera_XN.png", {32, 32}},
        {14, L"XRed", L"XRed_WN.png", {32, 32}},
    };
    for (const auto& c : cases) {
        const QPixmap pixmap = ImageProvider::getPixmap(c.usage, c.name);
        EXPECT_EQ(pixmap.size(), c.size) << c.usage;
        EXPECT_EQ(imageOf(pixmap), widgetImage(c.file)) << c.usage;
        // A second request is served the same picture.
        EXPECT_EQ(imageOf(ImageProvider::getPixmap(c.usage, c.name)), widgetImage(c.file)) << c.usage;
    }
}

TEST(ImageProvider, WidthsOfTheUsages)
{
    // The index is the usage. The second argument of getWidth matters only for usages 1, 3, 5 and
    // 8, which go from 20 to 32.
    const int small[] = {20, 20, 20, 20, 32, 20, 48, 17, 20, 0, 9, 20, 32, 32, 45};
    const int large[] = {20, 32, 20, 32, 32, 32, 48, 17, 32, 0, 9, 20, 32, 32, 45};
    for (int usage = 0; usage < 15; ++usage) {
        EXPECT_EQ(ImageProviderBase::getWidth(usage, false), small[usage]) << usage;
        EXPECT_EQ(ImageProviderBase::getWidth(usage, true), large[usage]) << usage;
        // The size is a square of the width, so usage 9 gives 0 by 0.
        EXPECT_EQ(ImageProvider::getSize(usage, true), QSize(large[usage], large[usage])) << usage;
    }
}

TEST(ImageProvider, UsagesWithoutThatKindOfImageAreRefused)
{
    const std::string file = "kvo/ui/qt/images/imageproviderbase ";
    // A usage can be valid for one kind of image and refused for the other: 0 has an icon set but
    // no pixmap, 4 has a pixmap but no icon set. Values outside 0 to 14 are refused for both.
    EXPECT_EQ(failureOf([] { ImageProvider::getPixmap(0, L"Setup"); }), file + "FNC_getPixmap CLS_ImageProviderBase");
    EXPECT_EQ(failureOf([] { ImageProvider::getPixmap(15, L"Setup"); }), file + "FNC_getPixmap CLS_ImageProviderBase");
    EXPECT_EQ(failureOf([] { ImageProvider::getPixmap(-1, L"Setup"); }), file + "FNC_getPixmap CLS_ImageProviderBase");
    EXPECT_EQ(failureOf([] { ImageProvider::getIconSet(4, L"Setup"); }), file + "FNC_getIconSet CLS_ImageProviderBase");
    EXPECT_EQ(failureOf([] { ImageProvider::getIconSet(15, L"Undo"); }), file + "FNC_getIconSet CLS_ImageProviderBase");
    EXPECT_EQ(failureOf([] { ImageProviderBase::getWidth(15, false); }), file + "FNC_getWidth CLS_ImageProviderBase");
    // getSize takes its width from getWidth, so the exception names getWidth as its origin.
    EXPECT_EQ(failureOf([] { ImageProviderBase::getSize(-1, true); }), file + "FNC_getWidth CLS_ImageProviderBase");
    EXPECT_EQ(failureOf([] { ImageProvider::getPixmap(2, L"Info"); }), "none");

    try {
        ImageProviderBase::getWidth(15, true);
        // Reached only when the call above throws nothing.
        FAIL();
    } catch (const kvo::Exception& e) {
        EXPECT_EQ(e.getMessage()->number, 5);
        EXPECT_EQ(e.getMessage()->ns->id, 10);
        EXPECT_EQ(kvo::translate(e.getText()), L"Unknown usage.");
        // The catalogue text starts with the character U+E000, which the translated text no longer
        // has. The escape ends before the U, as that is no hexadecimal digit.
        EXPECT_EQ(std::wstring(e.getMessage()->text), L"\xE000Unknown usage.");
        EXPECT_EQ(e.getImportance(), 50);
    }
}

TEST(ImageProvider, IconSetsFillTheirSlots)
{
    // Usage 1: small and large, normal and active.
    const QIcon undo = ImageProvider::getIconSet(1, L"Undo");
    // The first letter of the suffix goes with the size, S for 20 and L for 32, and the second
    // with the mode, N for Normal and A for Active.
    EXPECT_EQ(iconImage(undo, 20, QIcon::Normal, QIcon::Off), widgetImage(L"Undo_SN.png"));
    EXPECT_EQ(iconImage(undo, 20, QIcon::Active, QIcon::Off), widgetImage(L"Undo_SA.png"));
    EXPECT_EQ(iconImage(undo, 32, QIcon::Normal, QIcon::Off), widgetImage(L"Undo_LN.png"));
    EXPECT_EQ(iconImage(undo, 32, QIcon::Active, QIcon::Off), widgetImage(L"Undo_LA.png"));

    // Usage 8 toggles: the active pictures show the On state.
    const QIcon toggle = ImageProvider::getIconSet(8, L"Undo");
    EXPECT_EQ(iconImage(toggle, 20, QIcon::Normal, QIcon::On), widgetImage(L"Undo_SA.png"));
    EXPECT_EQ(iconImage(toggle, 32, QIcon::Normal, QIcon::On), widgetImage(L"Undo_LA.png"));
    EXPECT_EQ(iconImage(toggle, 20, QIcon::Normal, QIcon::Off), widgetImage(L"Undo_SN.png"));
    // The active pictures were added for the On state only, so this slot is empty.
    EXPECT_EQ(toggle.availableSizes(QIcon::Active, QIcon::Off).size(), 0);

    // Usage 0 small only, usage 2 one medium picture.
    EXPECT_EQ(ImageProvider::getIconSet(0, L"Copy").availableSizes(), QList<QSize>{QSize(20, 20)});
    const QIcon item = ImageProvider::getIconSet(2, L"Copy");
    EXPECT_EQ(item.availableSizes(), QList<QSize>{QSize(20, 20)});
    EXPECT_EQ(iconImage(item, 20, QIcon::Normal, QIcon::Off), widgetImage(L"Copy_MN.png"));
}

TEST(ImageProvider, AMissingImageIsLoggedOnceAndReplacedByItsPlaceholder)
{
    // The count below needs a name that was not requested before, since a repeated request adds no
    // entry.
    const std::wstring name = kvo::ui::test::unusedImageName();
    kvo::test::LogCapture log;
    const QPixmap first = ImageProvider::getPixmap(2, name);
    const QPixmap second = ImageProvider::getPixmap(2, name);
    EXPECT_EQ(imageOf(first), placeholderImage(L"Missing_MN.png"));
    EXPECT_EQ(imageOf(second), placeholderImage(L"Missing_MN.png"));

    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, &kvo::ui::qt::msg::ImageNotFound);
    EXPECT_EQ(entries[0].type, kvo::LogType::Error);
    // The message names the complete file, with the ending that usage 2 adds to the name.
    EXPECT_EQ(kvo::translate(entries[0].text), L"Image '" + name + L"_MN.png' not found.");
}

TEST(ImageProvider, MissingPicturesTakeThePlaceholderOfTheirSizeInNormalState)
{
    const std::wstring name = kvo::ui::test::unusedImageName();
    kvo::test::LogCapture log;
    const QIcon icon = ImageProvider::getIconSet(1, name);
    // The files missing here are the SA and LA ones, yet the placeholders are SN and LN: the size
    // is kept and the state falls back to normal.
    EXPECT_EQ(iconImage(icon, 20, QIcon::Active, QIcon::Off), placeholderImage(L"Missing_SN.png"));
    EXPECT_EQ(iconImage(icon, 32, QIcon::Active, QIcon::Off), placeholderImage(L"Missing_LN.png"));
    EXPECT_EQ(imageOf(ImageProvider::getPixmap(10, name)), placeholderImage(L"Missing_TN.png"));
    EXPECT_EQ(imageOf(ImageProvider::getPixmap(14, name)).size(), QSize(45, 44));
    // Entries are counted per file and not per name, so this single name gives four from the icon
    // set and one from each pixmap.
    EXPECT_EQ(log.entries().size(), 6u);   // SN, SA, LN, LA, TN, WN

    // An image whose placeholder was already loaded for another name is logged once as well.
    const std::wstring other = kvo::ui::test::unusedImageName();
    ImageProvider::getPixmap(10, other);
    ImageProvider::getPixmap(10, other);
    EXPECT_EQ(log.entries().size(), 7u);
}

TEST(ImageProvider, MissingImagesAreInternalErrorsInPhaseGamma)
{
    const struct {
        int phase;
        int type;
        const kvo::LogMessage* message;
        const kvo::LogMessage* cause;
    } cases[] = {
        {kvo::DevelopmentPhase::Gamma, kvo::LogType::InternalError, &kvo::msg::InternalError17,
         &kvo::ui::qt::msg::ImageNotFound},
        {kvo::DevelopmentPhase::Beta, kvo::LogType::Error, &kvo::ui::qt::msg::ImageNotFound, nullptr},
        {kvo::DevelopmentPhase::PreAlpha, kvo::LogType::Error, &kvo::ui::qt::msg::ImageNotFound, nullptr},
    };
    for (const auto& c : cases) {
        // The phase has to be registered before the request, because it decides how the missing
        // image is logged.
        ApplicationPhase phase(c.phase);
        kvo::test::LogCapture log;
        // Each round needs a fresh name, or the later rounds would log nothing.
        ImageProvider::getPixmap(6, kvo::ui::test::unusedImageName());
        const auto entries = log.entries();
        ASSERT_EQ(entries.size(), 1u) << c.phase;
        // Internal errors are written with diagnostics: as the cause of an "Internal error." item.
        EXPECT_EQ(entries[0].message, c.message) << c.phase;
        EXPECT_EQ(entries[0].causeMessage, c.cause) << c.phase;
        if (!c.cause) {
            EXPECT_EQ(entries[0].type, c.type) << c.phase;
        }
    }
}

TEST(ImageProvider, TheViewsHaveTheirOwnTable)
{
    EXPECT_EQ(imageOf(kvo::ui::qt::base::ImageProvider::getPixmap(4, L"LicenseAgreement")),
              tableImage(kvo::ui::qt::base::getImageTable(), L"LicenseAgreement_XN.png"));
    // The widget layer's pictures are not the views' ones.
    kvo::test::LogCapture log;
    // Each provider searches only its own pictures, but both take their placeholders from the same
    // table.
    EXPECT_EQ(imageOf(kvo::ui::qt::base::ImageProvider::getPixmap(4, L"Setup")), placeholderImage(L"Missing_XN.png"));
    EXPECT_EQ(imageOf(ImageProvider::getPixmap(4, L"LicenseAgreement")), placeholderImage(L"Missing_XN.png"));
}
