// tests/dev/calib/registration/registeredcalibration.h: the libraries registered as the installer's
// start-up does, with the calibration library itself, once per test process.
#pragma once

#include "kvo/dev/calib/registration/library.h"
#include "tests/dev/registration/registeredlibraries.h"

#include <gtest/gtest.h>

namespace kvo::test {

// A second call must change nothing: it would otherwise fail as a second birth of every class.
inline void initializeCalibrationTwice()
{
    dev::calib::initializeLibrary();
    dev::calib::initializeLibrary();
}

class RegisteredCalibration : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ((registerLibrariesOnceWith<&initializeCalibrationTwice, true>()), L""); }
};

} // namespace kvo::test
