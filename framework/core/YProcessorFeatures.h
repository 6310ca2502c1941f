#pragma once

// Whether the processor running the program has an instruction set that a
// separately compiled vector path needs. Only for code built for SSE2 (x86).
// The processor model is read here, not left to the library's constructor,
// which may not have run yet when a static object asks.
#if defined(__SSE2__)
inline bool ProcessorHasAvx() noexcept
{
    static const bool has = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

inline bool ProcessorHasAvx2() noexcept
{
    static const bool has = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif
