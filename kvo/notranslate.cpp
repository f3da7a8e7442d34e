// kvo/notranslate.cpp
#include "kvo/notranslate.h"

namespace kvo {

// Puts the marker before a copy of the text; a text already marked gets a second one.
std::wstring toNoTranslateText(const std::wstring& text)
{
    std::wstring marked;
    marked.reserve(text.size() + 1);
    marked += NoTranslateMarker;
    marked += text;
    return marked;
}

} // namespace kvo
