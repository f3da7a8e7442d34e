// kvo/ui/qt/textconversion.h
#pragma once

#include <list>
#include <string>

class QByteArray;
class QString;
class QStringList;

namespace kvo::ui::qt {

// Framework texts cross into Qt as UTF-16 and come back the same way.
QString toQString(const std::wstring& text);
std::wstring toWString(const QString& text);
// One entry per text, in list order.
QStringList toQStringList(const std::list<std::wstring>& texts);

// The bytes of hexadecimal text (each character taken as one byte); the dialogs keep their
// window geometry this way.
QByteArray hexWStringToByteArray(const std::wstring& text);
// Lower-case hexadecimal text of the bytes.
std::wstring byteArrayToHexWString(const QByteArray& bytes);

} // namespace kvo::ui::qt
