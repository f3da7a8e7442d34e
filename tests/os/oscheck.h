/*
 * Turns log items and exceptions into plain strings and numbers that gtest can compare, and reads
 * and writes whole files by native path. The item helpers give a fixed fallback where a part is
 * absent, so a failed check prints readable text and no null pointer is followed. The macro at the
 * end builds on them: it runs a statement, checks the number and namespace of what was thrown, and
 * returns the exception for further checks.
 */
#pragma once

#include "kvo/exception.h"
#include "kvo/logarguments.h"
#include "kvo/notranslate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace kvo::test {

// The message text of a log item with its arguments filled in.
inline std::wstring messageText(const kvo::LogItemBase& item)
{
    const std::wstring text = item.getMessage() ? item.getMessage()->text : L"N/A";
    return item.getArguments() ? item.getArguments()->substitute(text) : text;
}

inline int messageNumber(const kvo::LogItemBase& item)
{
    return item.getMessage() ? item.getMessage()->number : -1;
}

// Argument `index` as stored in the item (with its never-translate marker, if any).
inline std::wstring argument(const kvo::LogItemBase& item, int index)
{
    // The index must be zero or more, since just the upper bound is tested here.
    const auto* arguments = item.getArguments();
    return arguments && index < arguments->getCount() ? arguments->getArgument(index) : std::wstring(L"<none>");
}

inline std::wstring dataText(const kvo::LogItemBase& item)
{
    return item.getData() ? item.getData()->getText() : std::wstring(L"<none>");
}

inline void writeNativeFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readNativeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace kvo::test

// Runs the statement and hands the kvo::Exception it must throw to the checks that follow.
#define KVO_EXPECT_OS_EXCEPTION(statement, number)                                       \
    [&]() -> kvo::Exception {                                                             \
        try {                                                                             \
            statement;                                                                    \
        } catch (const kvo::Exception& caught) {                                          \
            EXPECT_EQ(kvo::test::messageNumber(caught), number) << kvo::test::messageText(caught); \
            EXPECT_EQ(caught.getNamespace() ? caught.getNamespace()->id : 0, 48);          \
            return caught;                                                                \
        }                                                                                 \
        ADD_FAILURE() << "no kvo::Exception from " #statement;                            \
        return kvo::makeException(kvo::os::msg::InternalError, KVO_HERE(kvo::os::FNC_open, kvo::os::CLS_File)); \
    }()
