// kvo/xml/defaulthandler.cpp
#include "kvo/xml/defaulthandler.h"

#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/xml/messages.h"
#include "kvo/xml/parseinfo.h"

namespace kvo::xml {

// Turns a fatal parse report into an exception whose text comes from ParseInfo::toText(), and
// returns quietly when the report has no message.
void DefaultHandler::fatalError(const ParseInfo& info)
{
    if (info.getMessage().empty())
        return;
    throw makeException(msg::FatalParseError, {toNoTranslateText(info.toText())},
                        KVO_HERE(FNC_fatalError, CLS_DefaultHandler));
}

} // namespace kvo::xml
