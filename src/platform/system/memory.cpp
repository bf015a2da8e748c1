#include "platform/system/memory.h"

#include <malloc.h>

#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

namespace sys {

// Handing memory back walks all that is free, which takes tens of milliseconds in a large heap: it is done only when
// much is kept, and a program at rest stays within a few megabytes of what it needs.
void return_free_memory() {
    constexpr size_t worth_returning = 8 << 20;
    if (mallinfo2().fordblks > worth_returning) malloc_trim(0);
}

// A second later, and once for all the papers of a request, such as a thousand sheets printed one by one.
void return_free_memory_soon(void (*first)()) {
    static std::vector<void (*)()> firsts;
    static bool pending = false;
    if (first && std::ranges::find(firsts, first) == firsts.end()) firsts.push_back(first);
    if (std::exchange(pending, true)) return;
    QTimer::singleShot(1000, [] {
        pending = false;
        for (void (*let_go)() : std::exchange(firsts, {})) let_go();
        return_free_memory();
    });
}

}  // namespace sys
