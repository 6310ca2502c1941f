/*
 * Moves bytes, text, streams and XML through the clipboard backend. CopyToClipboard and
 * PasteFromClipboard do the transfer; the text, stream and XML operations convert their data
 * around these two, with XML passing through a memory stream. Failure results of the backend
 * become exceptions here.
 */
#include "framework/platform/YClipboard.h"

#include <cstring>
#include <vector>

#include "framework/core/YMessage.h"
#include "framework/platform/YClipboardBackend.h"
#include "framework/platform/YClipboardKinds.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"

namespace
{
[[noreturn]] void ThrowClipboard(const char* message)
{
    YThrowMessage(YExceptionCode::General, message);
}
} // namespace

YString ClipboardFormatName(const YString& identifier)
{
    return identifier;
}

void CopyToClipboard(const YString& kind, const YBuffer& bytes)
{
    YClipboardBackend& clipboard = GetClipboardBackend();
    // Clearing comes first, so when the put below fails the former contents are already gone.
    if (!clipboard.Clear())
        ThrowClipboard("Error opening system clipboard.");
    if (!clipboard.PutFirstItemFlavour(kind, bytes))
        ThrowClipboard("Error copying data to clipboard.");
}

void PasteFromClipboard(const YString& kind, YBuffer& bytes)
{
    YClipboardBackend& clipboard = GetClipboardBackend();
    const int32_t items = clipboard.CountItems();
    if (items < 0)
        ThrowClipboard("Error accessing clipboard.");
    if (items == 0)
        ThrowClipboard("Clipboard is empty.");
    YArray<YString> flavours;
    if (!clipboard.GetFirstItemFlavours(flavours))
        ThrowClipboard("Error accessing clipboard.");
    // The backend's order decides: the first conforming flavour is used, even when a later one
    // matches the kind exactly.
    for (const YString& flavour : flavours)
    {
        if (!ClipboardKindConformsTo(flavour, kind))
            continue;
        YBuffer data;
        if (!clipboard.CopyFirstItemData(flavour, data))
            ThrowClipboard("Error getting data from clipboard.");
        bytes.Resize(data.Size());
        // Empty data ends the search without trying later flavours, and is reported as an empty
        // clipboard with bytes resized to 0.
        if (data.Size() == 0)
            break;
        std::memcpy(bytes.MutableBytes(), data.Bytes(), size_t(data.Size()));
        return;
    }
    bytes.Resize(0);
    ThrowClipboard("Clipboard is empty.");
}

void CopyTextToClipboard(const YString& text)
{
    CopyToClipboard(kClipboardTextKind, text.ToUTF16(true));
}

YString PasteTextFromClipboard()
{
    YBuffer bytes;
    PasteFromClipboard(kClipboardTextKind, bytes);
    // Whole units only, then a terminator; the text ends at the first zero unit.
    std::vector<YChar> units(size_t(bytes.Size()) / 2 + 1, 0);
    // With 7 bytes, units has 7 / 2 + 1 = 4 entries: 6 bytes fill three, the odd byte is dropped
    // and the fourth entry stays 0.
    std::memcpy(units.data(), bytes.Bytes(), (units.size() - 1) * sizeof(YChar));
    return YString::FromWideText(units.data());
}

void CopyStreamToClipboard(const YString& kind, YMemoryStream& stream)
{
    stream.Compact();
    const int64_t position = stream.GetPosition();
    // The current data pointer must stand at the first byte for the borrowed buffer to cover the
    // whole stream.
    stream.Seek(0, YStream::kSeekFromStart);
    const YBuffer bytes = YBuffer::Borrowing(stream.GetCurrentData(), int32_t(stream.GetSize()));
    // The caller's position is restored before the copy, so it is kept even if the copy throws.
    stream.Seek(position, YStream::kSeekFromStart);
    CopyToClipboard(kind, bytes);
}

void PasteStreamFromClipboard(const YString& kind, YMemoryStream& stream)
{
    YBuffer bytes;
    PasteFromClipboard(kind, bytes);
    stream.AttachBuffer(bytes);
}

void CopyXMLToClipboard(const YString& kind, const YXMLItem& item)
{
    YMemoryStream stream;
    item.Save(stream, false, "utf-8");
    CopyStreamToClipboard(kind, stream);
}

void PasteXMLFromClipboard(const YString& kind, YXMLItem& item)
{
    YMemoryStream stream;
    PasteStreamFromClipboard(kind, stream);
    item.Load(stream);
}
