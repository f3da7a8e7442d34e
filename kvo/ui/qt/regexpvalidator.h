// kvo/ui/qt/regexpvalidator.h
#pragma once

#include <QRegExpValidator>

#include <string>

#include "kvo/identifiable.h"

namespace kvo::ui::qt {

// A validator of a case-sensitive regular expression in QRegExp's default syntax.
class RegExpValidator : public QRegExpValidator, public NonCopyable
{
    Q_OBJECT

public:
    RegExpValidator(const std::wstring& pattern, QObject* parent);
    ~RegExpValidator() override;
};

} // namespace kvo::ui::qt
