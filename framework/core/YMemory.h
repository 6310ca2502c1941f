#pragma once

#include <cstddef>

// The framework's memory service functions, exchanged between modules through
// a table that a loading module may replace.
void* MemoryAlloc(size_t size);
void MemoryFree(void* block);
void* MemoryRealloc(void* block, size_t size);

struct YMemoryServiceTable
{
    void* (*alloc)(size_t size);
    void (*free)(void* block);
    void* (*realloc)(void* block, size_t size);
    void (*hook1)();
    void (*hook2)();
};

// This library's own table: the three services and two hooks that do nothing.
const YMemoryServiceTable& OwnMemoryServiceTable() noexcept;
// The table in use (this library's own until a loading module replaces it).
extern YMemoryServiceTable g_MemoryServices;
