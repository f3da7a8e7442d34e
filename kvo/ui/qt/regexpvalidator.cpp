/*
 * Converts a wide pattern to a QString for Qt's validator, which matches the whole input against
 * it.
 */
#include "kvo/ui/qt/regexpvalidator.h"

#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

RegExpValidator::RegExpValidator(const std::wstring& pattern, QObject* parent)
    : QRegExpValidator(QRegExp(toQString(pattern), Qt::CaseSensitive, QRegExp::RegExp), parent)
{
}

RegExpValidator::~RegExpValidator() = default;

} // namespace kvo::ui::qt
