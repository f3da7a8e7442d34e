/*
 * Renders the one-line summaries of small settings records and checks the parameters by which the
 * records describe themselves. A record fills a ParameterSet and supplies a SummaryFormat, and the
 * format combines the set with the record's values. The summary tests take this path through
 * summaryOf, with the values stored in the record beforehand. The later tests look at the
 * parameter set alone, at ranges, defaults, visibility and editing.
 */
#include "kvo/ansitime.h"
#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/base/parameters/boolparameter.h"
#include "kvo/base/settings/colorctm.h"
#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/settings/licenseagreementsettings.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/numbers/uintparameter.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/uid.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/developmentphase.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/productversion.h"
#include "kvo/releasestate.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/translate.h"

#include <gtest/gtest.h>

#include <string>

using namespace kvo::base;

namespace {

const kvo::Iid none = kvo::Iid::none();

// Builds a complete record for version 2.1.3 of product 12. Only the choice, the phase and the
// release state vary, because these decide the text and whether the version is accepted.
SmartItem<LicenseAgreementSettings> makeLicense(bool show, int phase, int releaseState)
{
    SmartItem<LicenseAgreementSettings> record(new LicenseAgreementSettings());
    record->addBool(LicenseAgreementSettings::keyShow(), show, none);
    record->addInt(LicenseAgreementSettings::keyProductId(), 12, none);
    record->addUChar(LicenseAgreementSettings::keyProductV(), 2, none);
    record->addUChar(LicenseAgreementSettings::keyProductR(), 1, none);
    record->addUChar(LicenseAgreementSettings::keyProductM(), 3, none);
    record->addInt(LicenseAgreementSettings::keyProductPhase(), phase, none);
    record->addInt(LicenseAgreementSettings::keyProductReleaseState(), releaseState, none);
    record->setInitialized();
    return record;
}

// The record's summary rendered with the parameters the record describes itself with.
std::wstring summaryOf(Customizable& record)
{
    ParameterSet set;
    // The set has to be filled before rendering, since the format takes the descriptions of the
    // values from it.
    record.fillParameterSet(ParameterOptions(true, true), set, none);
    SmartItem<SummaryFormat> format = record.getSummaryFormat();
    // A record may have no format. The substitute text makes such a test fail in the comparison
    // instead of on a null pointer.
    if (!format)
        return L"<none>";
    return format->render(set, &record);
}

} // namespace

TEST(AnsiTimeCustomizableSummary, IsTheIsoTextOrAHyphen)
{
    SmartItem<AnsiTimeCustomizable> timed(new AnsiTimeCustomizable());
    // The order is hour, minute, second, year, month, day, as the expected text shows.
    timed->setTime(kvo::AnsiTime(16, 1, 13, 2013, 12, 3));
    EXPECT_EQ(summaryOf(*timed), L"2013-12-03T16:01:13");

    SmartItem<AnsiTimeCustomizable> invalid(new AnsiTimeCustomizable());
    invalid->setInvalidTime();
    EXPECT_EQ(summaryOf(*invalid), L"-");

    // The record held a valid time until now, so the summary follows its present state. A cleared
    // time looks the same as one set invalid.
    timed->clearTime(kvo::Iid());
    EXPECT_EQ(summaryOf(*timed), L"-");
}

TEST(ColorFCtmSummary, FillsRgbaWithTheFourComponentsAndIsNeverTranslated)
{
    SmartItem<ColorFCtm> color(new ColorFCtm());
    const double components[] = {1.0, 0.5, 0.25, 0.0};
    // The order must match components and the places %1 to %4. A swapped pair would show, as the
    // four values differ.
    const std::wstring keys[] = {ColorFCtm::keyRed(), ColorFCtm::keyGreen(), ColorFCtm::keyBlue(),
                                 ColorFCtm::keyAlpha()};
    for (int i = 0; i < 4; ++i)
        color->addDouble(keys[i], components[i], none);
    // The table is shared by the whole process, and the entry is keyed by the format's own text.
    // If rendering looked the format up there, the summary would read "wrong".
    kvo::getTranslationTable()[L"RGBA(%1, %2, %3, %4)"] = L"wrong";
    const std::wstring text = summaryOf(*color);
    // The summary is already stored in text, so the entry can go before the check and does not
    // reach other tests.
    kvo::getTranslationTable().erase(L"RGBA(%1, %2, %3, %4)");
    EXPECT_EQ(text, L"RGBA(1.00, 0.50, 0.25, 0.00)");

    SmartItem<ColorFCtm> other(new ColorFCtm());
    // Two records return the same format object. It must therefore hold nothing that belongs to
    // one record, and the values come in only when rendering.
    EXPECT_EQ(other->getSummaryFormat().get(), color->getSummaryFormat().get());
}

TEST(LicenseAgreementSettingsSummary, ShowsTheChoiceThenProductNameAndVersion)
{
    SmartItem<LicenseAgreementSettings> record =
        makeLicense(true, kvo::DevelopmentPhase::Beta, kvo::ReleaseState::None);
    const kvo::ProductVersion version(12, kvo::VersionNumber(2, 1, 3, 0), 2008, 2008,
                                      kvo::DevelopmentPhase::Beta, kvo::ReleaseState::None);
    // The product name and the version text are built with the library's own functions, so the
    // test does not depend on their exact wording or on the translation in force.
    const std::wstring expected = L"Yes (" + kvo::translate(kvo::getSoftwareModuleDisplayName(12)) + L" " +
                                  kvo::translate(version.toWString(2)) + L")";
    EXPECT_EQ(summaryOf(*record), expected);
    // Both sides of the comparison above use the same version text. This literal makes sure that
    // the number really appears in it.
    EXPECT_NE(expected.find(L"2.1.3"), std::wstring::npos);
}

TEST(LicenseAgreementSettingsSummary, ARejectedVersionFailsTheSummary)
{
    // A release state needs the phase Gamma.
    SmartItem<LicenseAgreementSettings> record =
        makeLicense(false, kvo::DevelopmentPhase::Alpha, kvo::ReleaseState::Release);
    // The version is already refused while the format is made, so no parameter set or rendering is
    // needed to provoke the exception.
    EXPECT_THROW(record->getSummaryFormat(), kvo::Exception);
}

TEST(SmallRecordParameters, LicenceAgreementDescribesAHiddenNoYesChoice)
{
    // The first option decides whether the parameter can be edited. It stays hidden in both
    // rounds.
    for (bool editable : {true, false}) {
        SmartItem<LicenseAgreementSettings> record = makeLicense(true, kvo::DevelopmentPhase::Beta, 0);
        ParameterSet set;
        record->fillParameterSet(ParameterOptions(editable, true), set, none);
        // Of the seven entries in the record only the choice is described. The product and version
        // entries have no parameter.
        ASSERT_EQ(set.getNumberOfParameters(), 1u);
        SmartItem<Parameter> show = set.getParameter(LicenseAgreementSettings::keyShow());
        EXPECT_EQ(show->getUid(), Uid::BoolParameter);
        EXPECT_EQ(show->isEditable(), editable);
        EXPECT_FALSE(show->isVisible());
        EXPECT_EQ(show->getName(), kvo::toNoTranslateText(L""));
        EXPECT_EQ(show->getDescription(), kvo::toNoTranslateText(L""));
        EXPECT_TRUE(show->getDefaultValue()->toBool(false));
        // Position 1 in the list belongs to true and carries the word that the summary shows for
        // it.
        EXPECT_EQ(show->getValueList()->getId(1), L"Yes");
    }
}

TEST(SmallRecordParameters, ColorFCtmDescribesFourComponentsFromZeroToOne)
{
    SmartItem<ColorFCtm> color(new ColorFCtm());
    ParameterSet set;
    // The first option is false here, which is why the components below are not editable.
    color->fillParameterSet(ParameterOptions(false, true), set, none);
    // The parameters are fetched by index, so this table also fixes their order.
    const struct { const wchar_t* key; const wchar_t* name; const wchar_t* description; } expected[] = {
        {L"red", L"Red", L"The red component of the color."},
        {L"green", L"Green", L"The green component of the color."},
        {L"blue", L"Blue", L"The blue component of the color."},
        {L"alpha", L"Alpha", L"The transparency component of the color."},
    };
    // Stops the test on a wrong count, before the loop asks for an index that does not exist.
    ASSERT_EQ(set.getNumberOfParameters(), 4u);
    for (unsigned i = 0; i < 4; ++i) {
        SmartItem<Parameter> parameter = set.getParameter(i);
        EXPECT_EQ(parameter->getIdentifier(), expected[i].key);
        EXPECT_EQ(parameter->getName(), expected[i].name);
        EXPECT_EQ(parameter->getDescription(), expected[i].description);
        EXPECT_FALSE(parameter->isEditable());
        EXPECT_TRUE(parameter->isVisible());
        // The limits and the decimal separator belong to DoubleParameter, so the general type has
        // to be cast first. The SmartItem above keeps the object alive while the raw pointer is
        // used.
        auto* number = dynamic_cast<DoubleParameter*>(parameter.get());
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getMinimum(), 0.0);
        EXPECT_EQ(number->getMaximum(), 1.0);
        EXPECT_EQ(number->getDefaultValue()->toDouble(false), 0.0);
        EXPECT_EQ(number->getDecimalSeparator(), L'.');
        EXPECT_FALSE(number->hasValueList());
    }
}

TEST(SmallRecordParameters, TimeIsAHiddenReadOnlyUInt)
{
    SmartItem<AnsiTimeCustomizable> record(new AnsiTimeCustomizable());
    ParameterSet set;
    // Editing is requested, yet the parameter is expected to be read-only: this record does not
    // follow the option.
    record->fillParameterSet(ParameterOptions(true, true), set, none);
    ASSERT_EQ(set.getNumberOfParameters(), 1u);
    // The SmartItem returned here is gone after the statement. The pointer stays valid because the
    // set still holds the parameter, so it must not outlive the set.
    auto* time = dynamic_cast<UIntParameter*>(set.getParameter(0).get());
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getIdentifier(), L"Time");
    EXPECT_EQ(time->getName(), L"Time");
    EXPECT_FALSE(time->isEditable());
    EXPECT_FALSE(time->isVisible());
    EXPECT_FALSE(time->hasUnit());
    EXPECT_EQ(time->getFormat(), 0);
    EXPECT_EQ(time->getMinimum(), 0u);
    // The largest 32-bit unsigned number, 2^32 - 1, so the range excludes no value of that type.
    EXPECT_EQ(time->getMaximum(), 4294967295u);
}
