/*
 * Checks the readable form of log items: the multi-line block from toText, the single-field texts
 * it is built from, and the name tables for company, type and importance. Block tests split the
 * text into lines and compare them by position, so adding or moving a field shifts the indexes
 * used here. Single-field tests also check which getters keep the no-translate marker and which
 * return text without it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "kvo/base/messages.h"
#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/notranslate.h"

using kvo::Exception;

namespace {

const kvo::LogLocation cloneSite(&kvo::FNC_clone, &kvo::CLS_Cloneable, "kvo/cloneable", 30);

// Cuts the text after each CR LF and requires the last line to be terminated too. For "a\r\nb\r\n"
// it returns "a" and "b" and start ends at 6, the text size. The check is non-fatal because a
// fatal Google Test assertion cannot be used in a function that returns a value.
std::vector<std::wstring> linesOf(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
    return lines;
}

} // namespace

TEST(LogItemToText, RendersTheFieldBlock)
{
    const Exception error = kvo::makeException(kvo::msg::CloneFunctionIsNotImplementedCorrectly, cloneSite);
    const std::vector<std::wstring> lines = linesOf(error.toText());
    // Must stop the test on a mismatch, since the lines below are read by fixed index.
    ASSERT_EQ(lines.size(), 14u);
    const std::vector<std::wstring> expected = {
        L"Exception",
        L"  Number..... 0001.0002",
        L"  Reason..... Clone function is not implemented correctly.",
        L"  Function... FNC_clone",
        L"  Class...... CLS_Cloneable",
        L"  Namespace.. NS_kvo",
        L"  File....... kvo/cloneable",
        L"  Line....... 30",
        L"  Company.... Kremb",
        L"  Type....... Error",
    };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]);
    // The time differs on each run, so only the start of the line is compared: rfind with position
    // 0 can match nowhere else.
    EXPECT_EQ(lines[10].rfind(L"  Time....... ", 0), 0u);
    EXPECT_EQ(lines[11], L"  Count...... 1");
    EXPECT_EQ(lines[12], L"  Importance. Normal");
    EXPECT_EQ(lines[13], L"  Data....... N/A");
}

TEST(LogItemToText, CausesFollowIndentedTwoMoreSpacesEach)
{
    // Built from the inside out, because each exception takes its finished cause as a constructor
    // argument.
    const Exception inner = kvo::makeException(kvo::msg::WrongFormat, cloneSite);
    const Exception middle = kvo::makeException(inner, kvo::msg::CanNotConvert, {}, cloneSite);
    const Exception outer = kvo::makeException(middle, kvo::msg::InvalidFactoryId, {7}, cloneSite);
    const std::vector<std::wstring> lines = linesOf(outer.toText());
    // Three blocks of 14 lines make 42, so the blocks start at 0, 14 and 28 and their reasons
    // stand at 2, 16 and 30.
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(lines[2], L"  Reason..... Invalid factory ID (7).");
    EXPECT_EQ(lines[14], L"  Exception");
    EXPECT_EQ(lines[16], L"    Reason..... Can not convert.");
    EXPECT_EQ(lines[28], L"    Exception");
    EXPECT_EQ(lines[30], L"      Reason..... Wrong format.");
}

TEST(LogItemToText, CommentLineStandsBetweenImportanceAndData)
{
    const kvo::FatalException fatal = kvo::makeFatalException(kvo::msg::InternalError, cloneSite, L"why");
    const std::vector<std::wstring> lines = linesOf(fatal.toText());
    // The comment adds one line to the usual 14 and pushes the data line from index 13 to 14.
    // Without a comment the line is left out, not shown empty.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], L"FatalException");
    EXPECT_EQ(lines[9], L"  Type....... Fatal Error");
    EXPECT_EQ(lines[12], L"  Importance. High");
    EXPECT_EQ(lines[13], L"  Comment.... why");
    EXPECT_EQ(lines[14], L"  Data....... "); // the marker alone shows as nothing
}

TEST(LogItemText, MissingPartsShowNotAvailableOrQuestionMarks)
{
    kvo::LogItem item(kvo::LogText(nullptr), kvo::LogLocation(), kvo::LogType::Info, nullptr, 50, L"");
    // An item starts with a count of 1, so two increments give 3.
    item.incrementCount();
    item.incrementCount();
    EXPECT_EQ(item.getNumberText(), kvo::toNoTranslateText(L"?.?"));
    // The same missing text comes back with the marker from getText and without it from
    // getReasonText.
    EXPECT_EQ(item.getText(), kvo::toNoTranslateText(L"N/A"));
    EXPECT_EQ(item.getReasonText(), L"N/A");
    EXPECT_EQ(item.getFunctionText(true), L"N/A");
    EXPECT_EQ(item.getFileText(), L"N/A");
    EXPECT_EQ(item.getLineText(), L"N/A");
    EXPECT_EQ(item.getCountText(), L"3");
    EXPECT_EQ(item.getDataText(), kvo::toNoTranslateText(L"N/A"));

    // The number is known but its namespace is not, so only the first half becomes a question mark
    // and the number is still padded to four digits.
    const kvo::LogMessage homeless{5, L"x", nullptr};
    const kvo::LogItem noNamespace(kvo::LogText(homeless), kvo::LogLocation(), kvo::LogType::Info, nullptr, 50, L"");
    EXPECT_EQ(noNamespace.getNumberText(), kvo::toNoTranslateText(L"?.0005"));
}

TEST(LogItemText, MessageTextWithAndWithoutArguments)
{
    const Exception plain = kvo::makeException(kvo::msg::NumberIsTooBig, cloneSite);
    EXPECT_EQ(plain.getText(), L"Number is too big.");
    const Exception filled = kvo::makeException(kvo::msg::InvalidFactoryId, {7}, cloneSite);
    EXPECT_EQ(filled.getText(), kvo::toNoTranslateText(L"Invalid factory ID (7)."));
    EXPECT_EQ(filled.getReasonText(), L"Invalid factory ID (7).");
    const Exception base = kvo::makeException(kvo::base::msg::OverflowOfReferenceCounter, cloneSite);
    // The namespace follows the message and not the location: cloneSite names a function and class
    // of kvo, yet the result is "kvo base".
    EXPECT_EQ(base.getNamespaceText(true), L"kvo base");
    EXPECT_EQ(base.getFunctionText(true), L"clone");
}

TEST(LogItemNames, CompanyTypeAndImportanceTables)
{
    EXPECT_EQ(kvo::LogItemBase::companyToWString(1), L"Kremb");
    EXPECT_EQ(kvo::LogItemBase::companyToWString(3), L"Unknown");
    EXPECT_EQ(kvo::LogItemBase::importanceToWString(75), L"High");
    // Importance is looked up by exact value; 60 is not rounded to the neighbouring 50 or 75.
    // Codes outside the tables give "Unknown" instead of failing.
    EXPECT_EQ(kvo::LogItemBase::importanceToWString(60), L"Unknown");
    EXPECT_EQ(kvo::LogItemBase::typeToInternalWString(3), L"Development");
    // Type 3 has two names: an internal one, and a display one that carries the marker.
    EXPECT_EQ(kvo::LogItemBase::typeToDisplayWString(3), kvo::toNoTranslateText(L"Developer only"));
    EXPECT_EQ(kvo::LogItemBase::typeToDisplayWString(6), L"Error");
    EXPECT_EQ(kvo::LogItemBase::typeToInternalWString(-1), L"Unknown");
    EXPECT_EQ(kvo::LogItemBase::typeToDisplayWString(13), L"Unknown");
}
