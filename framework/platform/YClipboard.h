#pragma once

#include "framework/core/YBuffer.h"
#include "framework/core/YString.h"

class YMemoryStream;
class YXMLItem;

// Copying to and pasting from the system clipboard (see YClipboardBackend).
// Plain text travels as UTF-16 under "public.utf16-plain-text"; streams as
// their bytes and XML items as UTF-8 XML documents under a kind the caller
// names. Failures throw with code 0, among them "Clipboard is empty." when
// nothing of the kind is there. GUI thread only.

// The data-kind name for a caller's identifier.
YString ClipboardFormatName(const YString& identifier);

// Replaces the clipboard's contents by the bytes under the kind.
void CopyToClipboard(const YString& kind, const YBuffer& bytes);
// The first item's data of the first flavour that conforms to the kind.
void PasteFromClipboard(const YString& kind, YBuffer& bytes);

void CopyTextToClipboard(const YString& text);
YString PasteTextFromClipboard();

void CopyStreamToClipboard(const YString& kind, YMemoryStream& stream);
// The stream holds the pasted bytes, positioned at the start.
void PasteStreamFromClipboard(const YString& kind, YMemoryStream& stream);

void CopyXMLToClipboard(const YString& kind, const YXMLItem& item);
// The XML parser's failures pass through.
void PasteXMLFromClipboard(const YString& kind, YXMLItem& item);
