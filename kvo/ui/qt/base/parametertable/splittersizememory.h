// kvo/ui/qt/base/parametertable/splittersizememory.h
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

class QSplitter;

namespace kvo::ui::qt::base {

// The process-wide memory of splitter proportions by detail-panel class uid: the sizes of the
// splitter's first two sections when a panel of that class was last hidden, so that a panel
// reappears as the user last left it. It keeps the 109 most recently used classes; uid 0 (no
// panel) is never kept. Made on first use, deleted at exit; safe from any thread.
class SplitterSizeMemory
{
public:
    static constexpr unsigned Capacity = 109;

    // Keeps (first, second) section sizes of the splitter, 0 for a missing section.
    static void remember(uint32_t uid, const QSplitter& splitter);
    // Gives the splitter the sizes kept for the class; false when none are kept.
    static bool restore(uint32_t uid, QSplitter& splitter);
    // The sizes kept for the class, which becomes the most recently used one.
    static std::optional<std::pair<int, int>> find(uint32_t uid);
};

} // namespace kvo::ui::qt::base
