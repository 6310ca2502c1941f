#pragma once

#include <cstdint>

// Thread-local storage keys without a destructor function. A key is a small
// number; 0 stands for none. Any thread.
using YThreadLocalKey = uint32_t;

// Creates a key; on failure sets it to 0 and throws "Could not create thread
// local storage.".
void CreateThreadLocalKey(YThreadLocalKey& key);
// Deletes a key (0 does nothing) and sets it to 0.
void DeleteThreadLocalKey(YThreadLocalKey& key) noexcept;

// The calling thread's value under the key; null when it stored none.
void* GetThreadLocalValue(YThreadLocalKey key) noexcept;
// False when the system could not store the value.
bool SetThreadLocalValue(YThreadLocalKey key, void* value) noexcept;
