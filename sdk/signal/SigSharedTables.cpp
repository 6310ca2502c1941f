/*
 * Builds float tables through the caller's fill and shares them by kind and order. A request
 * checks its slot under one mutex and builds a table only when the slot has expired or holds
 * another size. The lock stays held while fill runs, so fill must not ask for a cached table
 * itself.
 */
#include "sdk/signal/SigSharedTables.h"

#include <array>
#include <mutex>

namespace sig
{
namespace
{
constexpr size_t kKinds = 2;
constexpr size_t kOrders = 32;

struct TableCache
{
    std::mutex lock;
    // Weak: a table lives as long as a transform uses it.
    std::array<std::array<std::weak_ptr<const AlignedFloats>, kOrders>, kKinds> tables;
};

TableCache& Cache()
{
    static TableCache cache;
    return cache;
}

std::shared_ptr<const AlignedFloats> MakeTable(size_t count, const std::function<void(float*)>& fill)
{
    auto table = std::make_shared<AlignedFloats>(count);
    fill(table->Data());
    return table;
}
} // namespace

std::shared_ptr<const AlignedFloats> SharedTable(SharedTableKind kind, int order, size_t count,
                                                 const std::function<void(float*)>& fill)
{
    const auto k = size_t(kind);
    // A key outside the grid still gets a table, but a private one.
    if (k >= kKinds || order < 0 || size_t(order) >= kOrders)
        return MakeTable(count, fill);
    TableCache& cache = Cache();
    std::lock_guard guard(cache.lock);
    std::weak_ptr<const AlignedFloats>& slot = cache.tables[k][size_t(order)];
    if (auto table = slot.lock(); table && table->Size() == count)
        return table;
    auto table = MakeTable(count, fill);
    slot = table;
    return table;
}
} // namespace sig
