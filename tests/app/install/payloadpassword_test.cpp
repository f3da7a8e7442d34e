// Payload entry passwords: HMAC-SHA-256 over the entry path in UTF-16LE.
#include "kvo/app/install/payloadpassword.h"
#include "kvo/buildsecrets.h"
#include "kvo/os/windowspath.h"

#include <gtest/gtest.h>

#include <string>

using kvo::app::install::getPayloadEntryPassword;
using kvo::app::install::hmacSha256Hex;

TEST(PayloadPassword, HmacSha256MatchesTheRfc4231Vectors)
{
    EXPECT_EQ(hmacSha256Hex(std::string(20, '\x0b'), "Hi There"),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(hmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key longer than one block is hashed first.
    EXPECT_EQ(hmacSha256Hex(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First"),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    // A message of more than one block.
    EXPECT_EQ(hmacSha256Hex(std::string(131, '\xaa'),
                            "This is a test using a larger than block-size key and a larger than block-size data. "
                            "The key needs to be hashed before being used by the HMAC algorithm."),
              "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2");
}

TEST(PayloadPassword, IsThe32FirstDigitsOverTheUtf16PathWithTheBuildKey)
{
    const std::string path("b\0i\0n\0\\\0a\0.\0e\0x\0e\0", 18);   // "bin\a.exe" in UTF-16LE
    const std::string digits = hmacSha256Hex(kvo::buildsecrets::payloadKey, path);
    const std::vector<char> password = getPayloadEntryPassword(kvo::os::WindowsPath(L"bin\\a.exe"));
    EXPECT_EQ(std::string(password.begin(), password.end()), digits.substr(0, 32));
    EXPECT_NE(getPayloadEntryPassword(kvo::os::WindowsPath(L"bin\\b.exe")), password);
}
