#pragma once

namespace sys {

/// Hands the memory that the program has freed back to the system, when it is much. The allocator keeps what a large
/// paper or export freed for the next one, and the process would stay as large as its largest action.
void return_free_memory();
/// The same once the action that asks for it has ended, and what it held is gone: a moment after it. `first`, when
/// given, lets go beforehand of what the program keeps only for its next action of the kind, such as a paper's texts.
void return_free_memory_soon(void (*first)() = nullptr);

}  // namespace sys
