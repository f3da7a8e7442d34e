// tests/dev/registration/registeredlibraries.h: the libraries registered as the installer's
// start-up does, once per test process.
#pragma once

#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/dev/registration/library.h"
#include "kvo/exception.h"
#include "kvo/math/library.h"
#include "kvo/mch/cmm/registration/library.h"
#include "kvo/translate.h"
#include "tests/base/transitiontestsupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace kvo::test {

// The calibration library's records that complete the device library's Limited line at
// 1.6.0.251 (its Reads with subs 1 and 2) and the births they need. The calibration library
// registers them itself between the device and the mathematics library; it is not part of
// these tests.
inline void registerCalibrationLineMembers()
{
    using T = base::VersionTransition;
    static T records[] = {
        T(T::Birth, 0x1D002A, {1, 6, 0, 239}, 1),
        T(T::Birth, 0x1D002F, {1, 6, 0, 241}, 1),
        T(T::Read, 0x1D002F, {1, 6, 0, 251}, 1),
        T(T::Read, 0x1D002A, {1, 6, 0, 251}, 2),
    };
    base::VersionTransitionRegistry::registerTransitions(records, static_cast<unsigned>(std::size(records)));
}

// The installer's data versions, then the base, device, (calibration,) mathematics and CMM
// libraries in the start-up order, the device and CMM initialisers called twice, then the
// registry closed. The registry and the factories stay filled for the rest of the process.
// Answers the failure text, empty when none.
inline const std::wstring& registerLibrariesOnce()
{
    static const std::wstring failure = [] {
        try {
            TransitionTest::registerInstallerVersionLines();
            base::VersionTransitionRegistry::cleanUp();
            base::initializeLibrary();
            dev::initializeLibrary();
            dev::initializeLibrary();
            registerCalibrationLineMembers();
            math::initializeLibrary();
            mch::cmm::initializeLibrary();
            mch::cmm::initializeLibrary();
            base::VersionTransitionRegistry::closeRegistration(false);
        } catch (const kvo::Exception& exception) {
            return kvo::translate(exception.getText()) + L" " + exception.getComment();
        }
        return std::wstring();
    }();
    return failure;
}

class RegisteredLibraries : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(registerLibrariesOnce(), L""); }
};

} // namespace kvo::test
