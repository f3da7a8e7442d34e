// kvo/app/install/payloadpassword.cpp
#include "kvo/app/install/payloadpassword.h"

#include "kvo/base/utf16.h"
#include "kvo/buildsecrets.h"
#include "kvo/os/windowspath.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace kvo::app::install {

namespace {

QByteArray bytesOf(const std::string& text)
{
    return QByteArray(text.data(), static_cast<int>(text.size()));
}

} // namespace

std::string hmacSha256Hex(const std::string& key, const std::string& message)
{
    const QByteArray digest =
        QMessageAuthenticationCode::hash(bytesOf(message), bytesOf(key), QCryptographicHash::Sha256).toHex();
    return std::string(digest.constData(), static_cast<size_t>(digest.size()));
}

std::vector<char> getPayloadEntryPassword(const kvo::os::WindowsPath& entry)
{
    const std::wstring path = entry.toWString();
    std::string message;
    kvo::base::appendUtf16Le(message, path.data(), path.size());
    const std::string digits = hmacSha256Hex(kvo::buildsecrets::payloadKey, message);
    return std::vector<char>(digits.begin(), digits.begin() + 32);
}

} // namespace kvo::app::install
