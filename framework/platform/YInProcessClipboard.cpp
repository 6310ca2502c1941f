/*
 * Holds the one installed clipboard backend and supplies the default, which keeps its contents in
 * memory. The default stores at most one item, a list of flavour and data pairs in the order they
 * were put.
 */
#include "framework/platform/YInProcessClipboard.h"

#include "framework/core/YMemory.h"

YClipboardBackend::~YClipboardBackend() = default;

namespace
{
std::unique_ptr<YClipboardBackend>& InstalledBackend()
{
    // Built on first use, so callers need no set-up and static initialisation order does not
    // matter.
    static std::unique_ptr<YClipboardBackend> backend = YMakeUnique<YInProcessClipboard>();
    return backend;
}
} // namespace

YClipboardBackend& GetClipboardBackend()
{
    return *InstalledBackend();
}

void SetClipboardBackend(std::unique_ptr<YClipboardBackend> backend)
{
    // Null brings back an empty in-process clipboard. The previous backend is destroyed here, so a
    // reference from GetClipboardBackend must not be kept across this call.
    InstalledBackend() = backend ? std::move(backend) : YMakeUnique<YInProcessClipboard>();
}

bool YInProcessClipboard::Clear()
{
    items_.clear();
    return true;
}

bool YInProcessClipboard::PutFirstItemFlavour(const YString& flavour, const YBuffer& bytes)
{
    if (items_.empty())
        items_.emplace_back();
    // The caller's bytes may be borrowed: keep a copy of our own.
    items_.front().emplace_back(flavour, YBuffer(bytes.Bytes(), bytes.Size()));
    return true;
}

int32_t YInProcessClipboard::CountItems()
{
    return int32_t(items_.size());
}

bool YInProcessClipboard::GetFirstItemFlavours(YArray<YString>& flavours)
{
    flavours.Clear();
    if (items_.empty())
        return false;
    for (const auto& entry : items_.front())
        flavours.Add(entry.first);
    return true;
}

bool YInProcessClipboard::CopyFirstItemData(const YString& flavour, YBuffer& bytes)
{
    if (items_.empty())
        return false;
    // Putting a flavour twice keeps both entries, and the one put first is found here.
    for (const auto& entry : items_.front())
        if (entry.first == flavour)
        {
            bytes = entry.second;
            return true;
        }
    return false;
}

YInProcessClipboard::Item YInProcessClipboard::GetFirstItem() const
{
    return items_.empty() ? Item() : items_.front();
}

void YInProcessClipboard::SetFirstItem(Item item)
{
    items_.clear();
    // Storing an empty item would make CountItems return 1 instead of 0.
    if (!item.empty())
        items_.push_back(std::move(item));
}
