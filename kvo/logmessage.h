// kvo/logmessage.h
#pragma once

#include <cstddef>
#include <string>

namespace kvo {

// Static catalogue descriptors. Each namespace keeps its own table of them in its
// messages.h (kvo/messages.h for NS_kvo, kvo/base/messages.h for NS_kvo_base, ...).

// A namespace of the catalogues: its library number and a name such as "NS_kvo_base".
struct LogNamespace
{
    int id;
    const char* name;
};

// A numbered message text of a namespace. Placeholders read "[%1|description]".
struct LogMessage
{
    int number;
    const wchar_t* text;
    const LogNamespace* ns;
};

// The message of a catalogue table with that number, or null.
template <std::size_t N>
const LogMessage* findMessage(const LogMessage* const (&messages)[N], int number)
{
    for (const LogMessage* message : messages)
        if (message->number == number)
            return message;
    return nullptr;
}

// A function ("FNC_write") or class ("CLS_Log") name of a namespace.
struct LogName
{
    const char* name;
    const LogNamespace* ns;

    // With pretty false the raw name widened; with pretty true the part after
    // "<prefix>_" with every further '_' shown as a space.
    static std::wstring toDisplayWString(const char* prefix, const char* name, bool pretty);
};

// The namespace path ("kvo::base") of a namespace id, "unknown" for ids without one.
std::wstring getNamespaceName(int id);

} // namespace kvo
