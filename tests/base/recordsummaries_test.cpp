/*
 * Checks the one-line summaries of three kinds of record: a time, a colour and a licence
 * agreement. Each test fills a record and asks it for its SummaryFormat; where the format shows
 * element values, the test also builds a ParameterSet that describes them. summaryOf joins the two
 * into the text that is compared.
 */
#include "kvo/ansitime.h"
#include "kvo/base/ansitimecustomizable.h"
#include "kvo/base/boolparameter.h"
#include "kvo/base/colorctm.h"
#include "kvo/base/doubleparameter.h"
#include "kvo/base/licenseagreementsettings.h"
#include "kvo/base/parameterset.h"
#include "kvo/base/summaryformat.h"
#include "kvo/developmentphase.h"
#include "kvo/exception.h"
#include "kvo/productversion.h"
#include "kvo/releasestate.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/translate.h"

#include <gtest/gtest.h>

#include <string>

using namespace kvo::base;

namespace {

const kvo::Iid none = kvo::Iid::none();

// Fills in the fields the summary reads, with product 12 and version 2.1.3 fixed. Only the choice,
// the phase and the release state vary, so a test can pick a combination that the version accepts
// or rejects.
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

// The record's summary rendered with a set that describes its values.
std::wstring summaryOf(Customizable& record, ParameterSet& set)
{
    SmartItem<SummaryFormat> format = record.getSummaryFormat();
    // A record without a format gives a marker text, so the comparison fails with a readable value
    // instead of a null access.
    if (!format)
        return L"<none>";
    return format->render(set, &record);
}

} // namespace

TEST(AnsiTimeCustomizableSummary, IsTheIsoTextOrAHyphen)
{
    ParameterSet noParameters;
    SmartItem<AnsiTimeCustomizable> timed(new AnsiTimeCustomizable());
    timed->setTime(kvo::AnsiTime(16, 1, 13, 2013, 12, 3));
    EXPECT_EQ(summaryOf(*timed, noParameters), L"2013-12-03T16:01:13");

    SmartItem<AnsiTimeCustomizable> invalid(new AnsiTimeCustomizable());
    invalid->setInvalidTime();
    EXPECT_EQ(summaryOf(*invalid, noParameters), L"-");

    // Clearing a time that was valid must give the same hyphen as a time that was set invalid.
    timed->clearTime(kvo::Iid());
    EXPECT_EQ(summaryOf(*timed, noParameters), L"-");
}

TEST(ColorFCtmSummary, FillsRgbaWithTheFourComponentsAndIsNeverTranslated)
{
    SmartItem<ColorFCtm> color(new ColorFCtm());
    const double components[] = {1.0, 0.5, 0.25, 0.0};
    const std::wstring keys[] = {ColorFCtm::keyRed(), ColorFCtm::keyGreen(), ColorFCtm::keyBlue(),
                                 ColorFCtm::keyAlpha()};
    ParameterSet set;
    for (int i = 0; i < 4; ++i) {
        color->addDouble(keys[i], components[i], none);
        // The parameter carries the element's key as its identifier, which ties the description to
        // the value stored one line earlier.
        set.addParameter(SmartItem<Parameter>(new DoubleParameter(keys[i], keys[i], true, true, L"", L"", L"",
                                                                  SmartItem<Unit>(), 0.0, 0.0, 1.0)),
                         none);
    }
    // Plants a translation under the exact format text. If the summary were looked up in the
    // table, the result would be "wrong"; the entry is erased before the check because the table
    // is shared with other tests.
    kvo::getTranslationTable()[L"RGBA(%1, %2, %3, %4)"] = L"wrong";
    const std::wstring text = summaryOf(*color, set);
    kvo::getTranslationTable().erase(L"RGBA(%1, %2, %3, %4)");
    EXPECT_EQ(text, L"RGBA(1.00, 0.50, 0.25, 0.00)");

    // Two records must hand out the same format object, compared by address.
    SmartItem<ColorFCtm> other(new ColorFCtm());
    EXPECT_EQ(other->getSummaryFormat().get(), color->getSummaryFormat().get());
}

TEST(LicenseAgreementSettingsSummary, ShowsTheChoiceThenProductNameAndVersion)
{
    SmartItem<LicenseAgreementSettings> record =
        makeLicense(true, kvo::DevelopmentPhase::Beta, kvo::ReleaseState::None);
    ParameterSet set;
    set.addParameter(SmartItem<Parameter>(new BoolParameter(BoolParameter::NoYesStyle, true,
                                                            LicenseAgreementSettings::keyShow(), L"", true, false,
                                                            L"", L"", L"")),
                     none);
    // The numbers must repeat those in makeLicense: product 12, version 2, 1, 3 and the phase
    // Beta.
    const kvo::ProductVersion version(12, kvo::VersionNumber(2, 1, 3, 0), 2008, 2008,
                                      kvo::DevelopmentPhase::Beta, kvo::ReleaseState::None);
    // Built from the same translated parts as the summary, so the test does not depend on the
    // product's display name; the search for 2.1.3 below then proves that the version is really in
    // the text.
    const std::wstring expected = L"Yes (" + kvo::translate(kvo::getSoftwareModuleDisplayName(12)) + L" " +
                                  kvo::translate(version.toWString(2)) + L")";
    EXPECT_EQ(summaryOf(*record, set), expected);
    EXPECT_NE(expected.find(L"2.1.3"), std::wstring::npos);
}

TEST(LicenseAgreementSettingsSummary, ARejectedVersionFailsTheSummary)
{
    // A release state needs the phase Gamma.
    SmartItem<LicenseAgreementSettings> record =
        makeLicense(false, kvo::DevelopmentPhase::Alpha, kvo::ReleaseState::Release);
    // The exception already comes from getSummaryFormat, before anything is rendered, so no
    // ParameterSet is needed.
    EXPECT_THROW(record->getSummaryFormat(), kvo::Exception);
}
