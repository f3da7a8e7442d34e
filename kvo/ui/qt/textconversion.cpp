/*
 * Converts framework wide strings to Qt strings and back, and turns bytes into hexadecimal text
 * that reads back as the same bytes.
 */
#include "kvo/ui/qt/textconversion.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kvo::ui::qt {

QString toQString(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

std::wstring toWString(const QString& text)
{
    return text.toStdWString();
}

QStringList toQStringList(const std::list<std::wstring>& texts)
{
    QStringList list;
    list.reserve(int(texts.size()));
    for (const std::wstring& text : texts)
        list.append(toQString(text));
    return list;
}

QByteArray hexWStringToByteArray(const std::wstring& text)
{
    QByteArray narrow;
    narrow.reserve(int(text.size()));
    // The cast keeps the low eight bits of each character; fromHex then skips non-hexadecimal
    // characters, so "0aFF" gives 0x0A and 0xFF.
    for (const wchar_t c : text)
        narrow.append(char(c));
    return QByteArray::fromHex(narrow);
}

std::wstring byteArrayToHexWString(const QByteArray& bytes)
{
    const QByteArray hex = bytes.toHex();
    return std::wstring(hex.begin(), hex.end());
}

} // namespace kvo::ui::qt
