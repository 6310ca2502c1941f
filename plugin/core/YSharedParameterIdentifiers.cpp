/*
 * Keeps a process-wide registry of weakly held text lists and hands out a matching one before
 * building another. A lookup collects strong references under the lock, so the candidates stay
 * alive while they are compared without it.
 */
#include "plugin/core/YSharedParameterIdentifiers.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
struct IdentifierLists
{
    std::mutex lock;
    // Weak: a list goes with the last instance that holds it.
    std::vector<std::weak_ptr<const YStringList>> lists;
};

IdentifierLists& Lists()
{
    static IdentifierLists lists;
    return lists;
}

std::vector<std::shared_ptr<const YStringList>> Candidates(int32_t count)
{
    IdentifierLists& kept = Lists();
    std::lock_guard guard(kept.lock);
    // Expired entries are purged at each lookup, so they do not pile up.
    std::erase_if(kept.lists, [](const std::weak_ptr<const YStringList>& list) { return list.expired(); });
    std::vector<std::shared_ptr<const YStringList>> candidates;
    for (const std::weak_ptr<const YStringList>& weak : kept.lists)
        if (std::shared_ptr<const YStringList> list = weak.lock(); list && list->Count() == count)
            candidates.push_back(std::move(list));
    return candidates;
}
} // namespace

std::shared_ptr<const YStringList>
ShareParameterIdentifiers(int32_t count, const std::function<bool(const YStringList&)>& matches,
                          const std::function<std::shared_ptr<const YStringList>()>& build)
{
    for (const std::shared_ptr<const YStringList>& candidate : Candidates(count))
        if (matches(*candidate))
            return candidate;
    std::shared_ptr<const YStringList> made = build();
    if (!made)
        return made;
    // The lock was free during the build, so two threads may each register an equal list; both
    // remain usable.
    IdentifierLists& kept = Lists();
    std::lock_guard guard(kept.lock);
    kept.lists.push_back(made);
    return made;
}
