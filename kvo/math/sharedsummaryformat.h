// kvo/math/sharedsummaryformat.h
#pragma once

#include <mutex>

#include "kvo/base/exitfunctions.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/summaries/summaryformat.h"

namespace kvo::math {

// The summary format that all records of one class share: built by Build on first use under
// the class's own lock, released at exit. A build that throws is tried again by the next call.
template <base::SmartItem<base::SummaryFormat> (*Build)()>
class SharedSummaryFormat
{
public:
    static base::SmartItem<base::SummaryFormat> get()
    {
        std::lock_guard<std::mutex> lock(s_lock);
        if (!s_built) {
            s_built = true;
            try {
                s_format = Build();
                base::registerExitFunction(&release, 0);
            } catch (...) {
                s_built = false;
                s_format = base::SmartItem<base::SummaryFormat>();
                throw;
            }
        }
        return s_format;
    }

private:
    static void release()
    {
        std::lock_guard<std::mutex> lock(s_lock);
        s_format = base::SmartItem<base::SummaryFormat>();
    }

    static inline std::mutex s_lock;
    static inline base::SmartItem<base::SummaryFormat> s_format;
    static inline bool s_built = false;
};

} // namespace kvo::math
