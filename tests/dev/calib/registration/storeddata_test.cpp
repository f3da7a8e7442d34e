#include "kvo/base/array/array.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/info/calibrationinfo.h"
#include "kvo/dev/movementparametersctm.h"
#include "kvo/dev/registration/stepsupport.h"
#include "kvo/iid.h"
#include "tests/dev/calib/registration/registeredcalibration.h"
#include "tests/dev/devtestsupport.h"
#include "tests/dev/registration/storedfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kvo::VersionNumber;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::base::UnitManager;

namespace {

const kvo::Iid& none = kvo::Iid::none();
using StoredCalibrationData = kvo::test::RegisteredCalibration;

} // namespace

TEST_F(StoredCalibrationData, CalibrationInfoOfTheFirstLayoutIsReadAsTheCurrentOne)
{
    const SmartItem<Array> stored(new kvo::test::StoredRecord(0x1D0034));
    kvo::dev::steps::addDoubleOf(*stored, L"Temperature", 294.65, 5);
    stored->addWString(L"Operator", L"Hall", none);
    stored->addWString(L"Location", L"Lab 2", none);
    const std::string bytes = kvo::test::storedAsVersion(stored, VersionNumber(1, 6, 1, 19));
    ASSERT_EQ(xmltest::xmllintComplaint(bytes), "");

    const SmartItem<Array> read = kvo::test::readStored(bytes);
    auto* info = dynamic_cast<kvo::dev::calib::CalibrationInfo*>(read.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(kvo::test::keysOf(*info),
              (std::vector<std::wstring>{L"Calibrating Environment Info", L"Touch Movement", L"Backoff Movement",
                                         L"Link Movement", L"Video Movement", L"Auto Continue"}));
    EXPECT_FALSE(info->contains(L"Calibration Probe Head"));
    EXPECT_FALSE(info->getBool(L"Auto Continue"));

    EXPECT_NE(dynamic_cast<kvo::dev::calib::CalibratingEnvironmentInfoCtm*>(
                  info->getArray(L"Calibrating Environment Info").get()),
              nullptr);
    const kvo::dev::calib::CalibratingEnvironmentInfo environment = info->getCalibratingEnvironmentInfo();
    EXPECT_DOUBLE_EQ(environment.getTemperature(), 294.65);
    EXPECT_EQ(environment.getOperatorName(), L"Hall");
    EXPECT_EQ(environment.getLocation(), L"Lab 2");

    const SmartItem<kvo::base::Unit> velocity = UnitManager::getDisplayUnit(10);
    const SmartItem<kvo::base::Unit> acceleration = UnitManager::getDisplayUnit(11);
    const struct
    {
        const wchar_t* key;
        double velocity, acceleration, deceleration;
    } movements[] = {
        {L"Touch Movement", 5, 100, 100},
        {L"Backoff Movement", 35, 100, 100},
        {L"Link Movement", 200, 150, 150},
        {L"Video Movement", 20, 50, 50},
    };
    for (const auto& m : movements) {
        const SmartItem<Array> movement = info->getArray(m.key);
        ASSERT_NE(dynamic_cast<kvo::dev::MovementParametersCtm*>(movement.get()), nullptr) << m.key;
        EXPECT_DOUBLE_EQ(movement->getDouble(L"Velocity", *velocity), m.velocity) << m.key;
        EXPECT_DOUBLE_EQ(movement->getDouble(L"Acceleration", *acceleration), m.acceleration) << m.key;
        EXPECT_DOUBLE_EQ(movement->getDouble(L"Deceleration", *acceleration), m.deceleration) << m.key;
    }
}
