// Payload entry passwords: HMAC-SHA-256 over the entry path in UTF-16LE.
#include "kvo/app/install/payloadpassword.h"
#include "kvo/base/utf16.h"
#include "kvo/buildsecrets.h"
#include "kvo/os/windowspath.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using kvo::app::install::getPayloadEntryPassword;
using kvo::app::install::hmacSha256Hex;

TEST(PayloadPassword, HmacSha256MatchesTheRfc4231Vectors)
{
    // The key of 20 bytes is shorter than the 64-byte block and so takes the path that fills it up
    // with zeros.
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
    // The length is given because the text is full of zero bytes and would otherwise end after the
    // first letter. Nine characters of two bytes make 18.
    const std::string path("b\0i\0n\0\\\0a\0.\0e\0x\0e\0", 18);   // "bin\a.exe" in UTF-16LE
    const std::string digits = hmacSha256Hex(kvo::buildsecrets::payloadKey, path);
    const std::vector<char> password = getPayloadEntryPassword(kvo::os::WindowsPath(L"bin\\a.exe"));
    // The digest has 64 hexadecimal digits. The password is the first half of them, as text and
    // not as raw bytes.
    EXPECT_EQ(std::string(password.begin(), password.end()), digits.substr(0, 32));
    // One different letter in the path must give another password.
    EXPECT_NE(getPayloadEntryPassword(kvo::os::WindowsPath(L"bin\\b.exe")), password);
}

TEST(PayloadPassword, DerivedPasswordsStayAsPayloadsAlreadyHoldThem)
{
    // Computed by the earlier derivation, which keyed Qt's HMAC anew for every entry.
    const std::pair<std::wstring, const char*> cases[] = {
        {L"bin\\app.exe", "0311f1f46b174391cca79f618cecb37f"},
        {L"file0.dat", "0f5d8f94f30aa5c6d52ddbe2c20f283d"},
        {L"Donn\u00e9es\\\u00dcberblick\\stra\u00dfe.txt", "0cf8abc2092420433fbfeb9f1c65cb51"},   // 56 bytes
        {L"fonts\\\U0001F600.ttf", "d692dd4bbf0539d52cca5878f573bda5"},   // a surrogate pair
        {L"docs\\release\\notes-2026.txt", "6d96e6f1ef70530074b97a2b494adbc8"},
        {L"Orlane\\plugins\\measurement\\probes\\calibration\\tables\\sphere-stylus-configuration-0001.xml",
         "88941cdd56d99a012bea078220451754"},
    };
    // A fixed key makes the expected digits independent of the build. One object serves all the
    // paths, so nothing of one computation may carry over into the next.
    const kvo::app::install::PayloadPasswords passwords("009e604a6e419cd6a010ed980eea3d8a");
    for (const auto& [path, expected] : cases) {
        const std::vector<char> password = passwords.get(kvo::os::WindowsPath(path));
        EXPECT_EQ(std::string(password.begin(), password.end()), expected);
    }
}

TEST(PayloadPassword, HmacAgreesWithQtForEveryMessageLengthAndKeyLength)
{
    // Lengths around the 64-byte block and the 56 bytes that leave room for the length field.
    for (size_t keyLength : {0, 16, 32, 63, 64, 65, 131}) {
        std::string key;
        // The step of 37 makes neighbouring bytes differ, so a byte that is skipped or swapped
        // changes the digest.
        for (size_t i = 0; i < keyLength; ++i)
            key.push_back(static_cast<char>(i * 37 + 11));
        // The range starts with the empty message and ends beyond three full blocks, which are 192
        // bytes.
        for (size_t length = 0; length <= 200; ++length) {
            std::string message;
            for (size_t i = 0; i < length; ++i)
                message.push_back(static_cast<char>(i * 91 + keyLength));
            // Qt's implementation serves as an independent reference.
            const QByteArray expected =
                QMessageAuthenticationCode::hash(QByteArray(message.data(), static_cast<int>(message.size())),
                                                 QByteArray(key.data(), static_cast<int>(key.size())),
                                                 QCryptographicHash::Sha256)
                    .toHex();
            // An assertion stops at the first difference, where an expectation could report up to
            // 7 times 201 of them.
            ASSERT_EQ(hmacSha256Hex(key, message), expected.toStdString())
                << "key of " << keyLength << " bytes, message of " << length << " bytes";
        }
    }
}

TEST(PayloadPassword, APathLongerThanTheStackBufferGivesTheSameDigits)
{
    std::wstring path;
    // The path comes to 700 units for the folders, two for the surrogate pair and four for the
    // extension, 706 in all or 1412 bytes.
    for (int i = 0; i < 100; ++i)
        path += L"folder\\";
    path += L"\U0001F600.txt";
    std::string message;
    // The message is encoded here separately, so the expected digits do not pass through the code
    // that handles the path in get.
    kvo::base::appendUtf16Le(message, path.data(), path.size());
    const std::string key = "009e604a6e419cd6a010ed980eea3d8a";
    const std::vector<char> password = kvo::app::install::PayloadPasswords(key).get(kvo::os::WindowsPath(path));
    EXPECT_EQ(std::string(password.begin(), password.end()), hmacSha256Hex(key, message).substr(0, 32));
}
