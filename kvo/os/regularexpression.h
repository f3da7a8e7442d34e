// kvo/os/regularexpression.h
#pragma once

#include <string>

#include "kvo/autopointer.h"

namespace kvo::os {

// A regular expression over wide texts that keeps the captures of its last match. One object
// serves one thread at a time.
class RegularExpression
{
public:
    // An invalid pattern is not reported; it never matches.
    RegularExpression(const std::wstring& pattern, bool caseSensitive);
    ~RegularExpression();
    RegularExpression(const RegularExpression&) = delete;
    RegularExpression& operator=(const RegularExpression&) = delete;

    // The position of the first match at or after the offset, or -1. Anchors still see the
    // text from its start.
    int indexIn(const std::wstring& text, int offset);
    // The text of that capture of the last match (0: the whole match); empty when the capture
    // took no part or there is no such capture.
    std::wstring cap(int number) const;

    class Pimpl;

private:
    AutoPointer<Pimpl> m_body;
};

} // namespace kvo::os
