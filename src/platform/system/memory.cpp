#include "platform/system/memory.h"

#include <malloc.h>

#include <QTimer>
#include <utility>

namespace sys {

// Handing memory back walks all that is free, which takes tens of milliseconds in a large heap: it is done only when
// much is kept.
void return_free_memory() {
    constexpr size_t worth_returning = 32 << 20;
    if (mallinfo2().fordblks > worth_returning) malloc_trim(0);
}

// A second later, and once for all the papers of a request, such as a thousand sheets printed one by one.
void return_free_memory_soon() {
    static bool pending = false;
    if (std::exchange(pending, true)) return;
    QTimer::singleShot(1000, [] {
        pending = false;
        return_free_memory();
    });
}

}  // namespace sys
