#pragma once

#include <cstddef>

// Fills the bytes from the operating system's random source (getrandom, else
// /dev/urandom); throws "Could not obtain random data from the system." when
// neither answers. Any thread.
void FillWithSystemRandom(void* bytes, size_t count);
