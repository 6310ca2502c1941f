#pragma once

#include <utility>
#include <vector>

#include "framework/platform/YClipboardBackend.h"

// A clipboard that lives in this process only: what one plug-in instance
// copies, another one pastes. GUI thread only.
class YInProcessClipboard : public YClipboardBackend
{
public:
    bool Clear() override;
    bool PutFirstItemFlavour(const YString& flavour, const YBuffer& bytes) override;
    int32_t CountItems() override;
    bool GetFirstItemFlavours(YArray<YString>& flavours) override;
    bool CopyFirstItemData(const YString& flavour, YBuffer& bytes) override;

    // The first item's flavours and data, in order (empty when there is none),
    // so that another clipboard can take them over.
    using Item = std::vector<std::pair<YString, YBuffer>>;
    Item GetFirstItem() const;
    // Replaces the contents by the item (an empty one empties the clipboard).
    void SetFirstItem(Item item);

private:
    std::vector<Item> items_;
};
