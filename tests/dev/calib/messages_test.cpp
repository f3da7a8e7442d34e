/*
 * Looks up calibration messages by number: the listed numbers must give exactly the listed text
 * and a message in namespace 29, and a number without a message, such as 5, must give null.
 */
#include "kvo/dev/calib/messages.h"
#include "kvo/logmessage.h"

#include <gtest/gtest.h>

#include <string>

namespace msg = kvo::dev::calib::msg;

TEST(CalibrationCatalogue, NumbersAndTexts)
{
    const struct
    {
        int number;
        const wchar_t* text;
    } cases[] = {
        {1, L"Translation in offset table."},
        {2, L"Corrupt calibration file."},
        {3, L"No more tokens."},
        {4, L"Unexpected value in calibration file."},
        {11, L"Corrupt measurement file."},
        {32, L"The imported touch and video calibration data is inconsistent."},
        {33, L"A hysteresis table of the imported video calibration data is not zero and differs from touch."},
    };
    for (const auto& c : cases) {
        const kvo::LogMessage* message = msg::byNumber(c.number);
        // Has to stop the test on null, because the next two checks dereference the pointer.
        ASSERT_NE(message, nullptr) << c.number;
        EXPECT_EQ(std::wstring(message->text), c.text);
        EXPECT_EQ(message->ns->id, 29);
    }
    EXPECT_EQ(msg::byNumber(5), nullptr);
    EXPECT_EQ(kvo::getNamespaceName(kvo::dev::calib::NS_kvo_dev_calib.id), L"kvo::dev::calib");
}
