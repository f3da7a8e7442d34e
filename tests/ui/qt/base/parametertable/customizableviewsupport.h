#pragma once

#include "kvo/base/settings/structured.h"
#include "kvo/base/smartitem.h"

namespace kvo::ui::test {

// A settings record of the test namespace 0x7F04: "name" (text of at most 100 characters),
// "count" (0 to 10) and "inner", a nested record holding "width" (text).
class TestRecord : public kvo::base::Structured
{
public:
    static constexpr uint32_t Uid = 0x7F040001;

    TestRecord();
    TestRecord(const TestRecord& source, kvo::base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override { return Uid; }
    bool isSubclassOf(uint32_t uid) const override { return uid == Uid || Structured::isSubclassOf(uid); }
    std::wstring getClassName() const override { return L"TestRecord"; }

protected:
    kvo::base::SmartItem<kvo::base::Customizable> createCopy(kvo::base::CopyInfo* info) override;
};

// Registers, while it lives, the view factory of the test namespace: its views show a record
// through the set "Test record" and provide that set themselves.
class TestViewFactory
{
public:
    TestViewFactory();
    ~TestViewFactory();
    TestViewFactory(const TestViewFactory&) = delete;
    TestViewFactory& operator=(const TestViewFactory&) = delete;
};

} // namespace kvo::ui::test
