/*
 * Checks the message catalogue of the probe network driver and the copying of OrbitModuleVector.
 * Catalogue entries are looked up by number and compared with fixed texts, and the log names are
 * checked for their namespace. The vector tests fill modules from moduleData, copy the vector by
 * assignment and by construction, and show that each copy has separate modules with equal data. An
 * empty entry makes the copy throw.
 */
#include "kvo/base/messages.h"
#include "kvo/dev/instr/dpr/messages.h"
#include "kvo/dev/instr/dpr/orbitmodule.h"
#include "kvo/exception.h"
#include "kvo/logmessage.h"

#include <gtest/gtest.h>

#include <string>

using kvo::base::SmartItem;
using kvo::dev::instr::dpr::OrbitModule;
using kvo::dev::instr::dpr::OrbitModuleVector;
namespace dpr = kvo::dev::instr::dpr;

namespace {

// Gives the same data for the same n, so a test can rebuild the expected value after the module is
// gone. Several number fields add their own number to n: for n = 2, number4 is 6 and numbers16to20
// runs from 18 to 22.
OrbitModule::Data moduleData(uint32_t n)
{
    OrbitModule::Data data;
    data.number1 = n;
    data.number2 = 0xFFFFFFFFu;   // the largest value of the width survives the copy
    data.byte3 = 0xFF;
    data.number4 = n + 4;
    data.number5 = n + 5;
    data.text6 = L"Module " + std::to_wstring(n);
    data.number7 = n + 7;
    data.number8 = n + 8;
    data.byte9 = 9;
    data.byte10 = 10;
    data.byte11 = 11;
    data.number12 = n + 12;
    data.number13 = n + 13;
    data.real14 = 0.1 * n;
    data.real15 = -1.5;
    for (uint32_t i = 0; i < 5; ++i)
        data.numbers16to20[i] = n + 16 + i;
    // Text beyond ASCII, spelled with escapes so that the encoding of the source does not matter,
    // and then an empty text.
    data.text21 = L"\u00e9t\u00e9";
    data.text22 = std::wstring();
    data.number23 = n + 23;
    return data;
}

} // namespace

TEST(DigitalProbeCatalogue, HoldsTheFifteenMessagesOfTheProbeNetworkDriver)
{
    const struct
    {
        int number;
        const wchar_t* text;
    } cases[] = {
        {1, L"Identified [%1|number of modules] Solartron module(s)."},
        {2, L"[%1|type of error] error ([%2|error-description]) occurred while accessing Solartron module "
            L"[%3|module number]."},
        {3, L"Orbit module [%1|module number] is not found anymore ([%2|error-description]) and will not be "
            L"available until Orbit network is reinitialized."},
        {4, L"Orbit Network DLL - Version [%1|DLL version]."},
        {5, L"Initialized [%1|number of networks] Solartron network(s)."},
        {6, L"Set [%1|number of modules] Solartron module(s) to high resolution."},
        {7, L"Imperial unit of measure detected."},
        {8, L"Orbit network driver not found."},
        {9, L"Module not found."},
        {10, L"Module is not an I/O module."},
        {11, L"Port does not exist."},
        {12, L"Direction not set."},
        {13, L"Direction not set as input."},
        {14, L"Direction not set as output."},
        {15, L"Invalid state detected."},
    };
    for (const auto& c : cases) {
        const kvo::LogMessage* message = dpr::msg::byNumber(c.number);
        ASSERT_NE(message, nullptr) << c.number;
        EXPECT_EQ(message->number, c.number);
        EXPECT_EQ(std::wstring(message->text), c.text) << c.number;
        EXPECT_EQ(message->ns, &dpr::NS_kvo_dev_instr_dpr);
    }
    // The numbers just outside 1 to 15 give null rather than an exception.
    EXPECT_EQ(dpr::msg::byNumber(0), nullptr);
    EXPECT_EQ(dpr::msg::byNumber(16), nullptr);
    EXPECT_EQ(dpr::NS_kvo_dev_instr_dpr.id, 88);
    EXPECT_EQ(std::string(dpr::NS_kvo_dev_instr_dpr.name), "NS_kvo_dev_instr_dpr");
    EXPECT_EQ(kvo::getNamespaceName(88), L"kvo::dev::instr::dpr");

    const kvo::LogName* names[] = {
        &dpr::FNC_checkState,      &dpr::FNC_createPortId,   &dpr::FNC_getDigitalIOModule,
        &dpr::FNC_getPortDirection, &dpr::FNC_getInputValue, &dpr::FNC_initNetworks,
        &dpr::FNC_measure,         &dpr::FNC_prepare,        &dpr::FNC_setOutputValue,
        &dpr::FNC_setProbeSpecificParameters,
        &dpr::FNC_testModule,      &dpr::CLS_DigitalIOModuleManager,
        &dpr::CLS_OrbitModule,     &dpr::CLS_Solartron,
    };
    for (const kvo::LogName* name : names)
        EXPECT_EQ(name->ns, &dpr::NS_kvo_dev_instr_dpr) << name->name;
    // With true the name comes back bare; with false the category goes in front, joined by an
    // underscore.
    EXPECT_EQ(kvo::LogName::toDisplayWString("CLS", dpr::CLS_OrbitModule.name, true), L"OrbitModule");
    EXPECT_EQ(kvo::LogName::toDisplayWString("FNC", dpr::FNC_setProbeSpecificParameters.name, false),
              L"FNC_setProbeSpecificParameters");
}

TEST(OrbitModuleVector, ACopyHoldsNewEqualModulesThatOutliveTheSource)
{
    OrbitModuleVector copy;
    // Kept only to compare addresses once the source has gone; these pointers do not keep the
    // modules alive.
    const OrbitModule* originals[3];
    {
        OrbitModuleVector source;
        for (uint32_t n = 0; n < 3; ++n) {
            source.push_back(SmartItem<OrbitModule>(new OrbitModule(moduleData(n))));
            originals[n] = source.back().get();
        }
        copy = source;
        OrbitModuleVector constructed(source);
        ASSERT_EQ(constructed.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NE(constructed[i].get(), source[i].get());
            EXPECT_EQ(constructed[i]->getData(), source[i]->getData());
        }
    }   // the source and its modules are gone
    ASSERT_EQ(copy.size(), 3u);
    for (uint32_t n = 0; n < 3; ++n) {
        // The copies were allocated while the originals still lived, so no address can have been
        // reused.
        EXPECT_NE(copy[n].get(), originals[n]);
        EXPECT_EQ(copy[n]->getData(), moduleData(n)) << n;
    }
    // Each copy counts its own references.
    SmartItem<OrbitModule> held = copy[0];
    // Drops the vector's references; held still has one, which keeps module 0 alive for the next
    // check.
    copy.clear();
    EXPECT_EQ(held->getData().text6, L"Module 0");
    // Different n must compare unequal, or the equality checks above would prove nothing.
    EXPECT_NE(moduleData(1), moduleData(2));
}

TEST(OrbitModuleVector, CopyingAnEmptyEntryIsABrokenInvariant)
{
    OrbitModuleVector source;
    source.push_back(SmartItem<OrbitModule>(new OrbitModule(moduleData(1))));
    // A default SmartItem points to no module. The valid entry before it shows that one empty
    // entry is enough.
    source.push_back(SmartItem<OrbitModule>());
    try {
        OrbitModuleVector copy(source);
        FAIL() << "copied an empty entry";
    } catch (const kvo::FatalException& error) {
        EXPECT_EQ(error.getMessage(), &kvo::base::msg::TheBodyOfTheSmartPointerIsNotValid);
    }
}
