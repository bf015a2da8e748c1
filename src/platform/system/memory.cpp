#include "platform/system/memory.h"

#include <malloc.h>
#include <QTimer>

namespace sys {

void return_free_memory() {
    malloc_trim(0);
}

void return_free_memory_soon() {
    QTimer::singleShot(0, &return_free_memory);
}

}  // namespace sys
