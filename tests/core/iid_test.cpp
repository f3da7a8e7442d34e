/*
 * Checks the process-wide counter that gives each new Iid its value. Constructing an Iid draws the
 * next number, with 0 and 1 set aside for null and none. The tests cover the texts, the end of the
 * 64-bit range and drawing from several threads at once.
 */
#include "kvo/iid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <thread>
#include <vector>

#include "tests/core/failuretext.h"

using kvo::Iid;

TEST(Iid, SuccessiveIdentitiesDifferByOne)
{
    const Iid first;
    const Iid second;
    // A difference of exactly one holds as long as no other thread draws in between.
    EXPECT_EQ(second.getValue(), first.getValue() + 1);
    EXPECT_NE(first, Iid::null());
    EXPECT_NE(first, Iid::none());
    EXPECT_GT(first.getValue(), 1u);
    EXPECT_EQ(Iid::null().getValue(), 0u);
    EXPECT_EQ(Iid::none().getValue(), 1u);
}

TEST(Iid, Texts)
{
    const Iid id;
    EXPECT_EQ(id.toWString(), L"Iid(" + id.getNumberText() + L")");
    EXPECT_EQ(Iid::none().toWString(), L"Iid(1)");
    EXPECT_EQ(Iid::null().getNumberText(), L"0");
}

TEST(Iid, CounterOverflowFailsAndStaysFailed)
{
    // The counter holds the last value given out, so the next Iid gets the maximum itself and the
    // one after that must fail.
    const uint64_t saved = Iid::exchangeCounter(std::numeric_limits<uint64_t>::max() - 1);
    const Iid last;
    EXPECT_EQ(last.getValue(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(last.toWString(), L"Iid(18446744073709551615)");
    EXPECT_EQ(kvo::test::failureOf([] { Iid next; }), "Unable to generate an IID.");
    EXPECT_EQ(kvo::test::failureOf([] { Iid next; }), "Unable to generate an IID.");
    try {
        Iid next;
    } catch (const kvo::Exception& failure) {
        EXPECT_STREQ(failure.getFunction()->name, "FNC_Iid");
        EXPECT_STREQ(failure.getFile(), "kvo/iid");
        EXPECT_EQ(failure.getIid(), Iid::null());  // its own item could not draw one either
    }
    // The counter still stands at the maximum, so the failed draws did not wrap it to 0. Putting
    // the saved value back is vital: later tests in this process could not draw an Iid otherwise.
    EXPECT_EQ(Iid::exchangeCounter(saved), std::numeric_limits<uint64_t>::max());
}

TEST(Iid, ThreadsNeverShareAValue)
{
    std::vector<std::vector<uint64_t>> drawn(4);
    std::vector<std::thread> threads;
    for (auto& values : drawn) {
        // Each thread fills its own inner vector, and the outer one already has its final size, so
        // no lock is needed and the references stay valid.
        threads.emplace_back([&values] {
            for (int i = 0; i < 2000; ++i)
                values.push_back(Iid().getValue());
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::vector<uint64_t> all;
    for (const auto& values : drawn)
        all.insert(all.end(), values.begin(), values.end());
    // Sorting puts equal values side by side, so one pass over neighbours finds a duplicate among
    // the 4 * 2000 values.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}
