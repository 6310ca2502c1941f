/*
 * Keeps one process-wide function pointer in an atomic, so concurrent readers get either null or
 * the installed function.
 */
#include "framework/values/YValueServices.h"

#include <atomic>

namespace
{
std::atomic<YShapeMorphNameFunction> g_shapeMorphName{nullptr};
} // namespace

void SetShapeMorphNameFunction(YShapeMorphNameFunction function) noexcept
{
    g_shapeMorphName.store(function);
}

YShapeMorphNameFunction GetShapeMorphNameFunction() noexcept
{
    return g_shapeMorphName.load();
}
