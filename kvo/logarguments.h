// kvo/logarguments.h
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "kvo/cloneable.h"

namespace kvo {

// One value that fills a message placeholder, turned into its argument text:
// a wide text stays as it is (and is translated when substituted, unless marked);
// numbers and narrow texts are marked never-translate (U+E000).
class LogArgument
{
public:
    LogArgument(const std::wstring& text) : m_text(text) {}
    LogArgument(std::wstring&& text) : m_text(std::move(text)) {}
    LogArgument(const wchar_t* text) : m_text(text ? text : L"") {}
    LogArgument(const std::string& text);
    LogArgument(const char* text);
    LogArgument(double number);
    template <typename T,
              typename std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    LogArgument(T number)
        : m_text(std::is_signed_v<T> ? fromSigned(static_cast<int64_t>(number))
                                     : fromUnsigned(static_cast<uint64_t>(number)))
    {
    }
    LogArgument(bool) = delete;

    const std::wstring& getText() const { return m_text; }

private:
    static std::wstring fromSigned(int64_t number);
    static std::wstring fromUnsigned(uint64_t number);

    std::wstring m_text;
};

using LogArgumentList = std::initializer_list<LogArgument>;

// The abstract argument list of a log text.
class LogArgumentsBase : public Cloneable
{
public:
    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    virtual int getCount() const = 0;
    // A copy of argument `index` (below getCount()).
    virtual std::wstring getArgument(int index) const = 0;

    // The message text with every well-formed placeholder "[%n|...]" replaced by argument n,
    // passed through the translation lookup; anything malformed stays literally.
    std::wstring substitute(const std::wstring& text) const;
};

// The argument texts as a vector.
class LogArguments : public LogArgumentsBase
{
public:
    LogArguments() = default;
    explicit LogArguments(const std::wstring& text);
    LogArguments(const std::wstring& text1, const std::wstring& text2);
    explicit LogArguments(std::vector<std::wstring> texts);
    LogArguments(LogArgumentList arguments);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    LogArguments* createClone() const override;

    int getCount() const override;
    std::wstring getArgument(int index) const override;
    void add(const LogArgument& argument) { m_texts.push_back(argument.getText()); }

private:
    std::vector<std::wstring> m_texts;
};

} // namespace kvo
