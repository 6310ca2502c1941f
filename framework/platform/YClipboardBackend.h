#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YBuffer.h"
#include "framework/core/YList.h"
#include "framework/core/YString.h"

// The system clipboard as the clipboard operations see it: items holding
// data under flavour (kind) names, of which only the first item is used. By
// default an in-process clipboard; a window system installs its own (an X11
// selection, say) with SetClipboardBackend. GUI thread only.
class YClipboardBackend
{
public:
    YClipboardBackend() = default;
    YClipboardBackend(const YClipboardBackend&) = delete;
    YClipboardBackend& operator=(const YClipboardBackend&) = delete;
    virtual ~YClipboardBackend();

    // Empties the clipboard and makes this process its owner; false on failure.
    virtual bool Clear() = 0;
    // Adds a copy of the bytes under the flavour to the first item (creating
    // it); false on failure.
    virtual bool PutFirstItemFlavour(const YString& flavour, const YBuffer& bytes) = 0;
    // The number of items, or -1 when the clipboard cannot be read.
    virtual int32_t CountItems() = 0;
    // The first item's flavours, in order; false when they cannot be read.
    virtual bool GetFirstItemFlavours(YArray<YString>& flavours) = 0;
    // The first item's data of a flavour; false when it cannot be read.
    virtual bool CopyFirstItemData(const YString& flavour, YBuffer& bytes) = 0;
};

// The clipboard in use.
YClipboardBackend& GetClipboardBackend();
// Installs a clipboard (null goes back to a fresh in-process one).
void SetClipboardBackend(std::unique_ptr<YClipboardBackend> backend);
