/*
 * Stores one XML element inside another item and reads it back, passing through a memory stream
 * both ways.
 */
#include "plugin/core/YBinaryElement.h"

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"

bool GetBinaryElement(const YXMLItem& item, YXMLItem& element, bool compressed)
{
    YMemoryStream bytes;
    item.GetBinaryDataToStream(bytes, compressed);
    bytes.Seek(0, YStream::kSeekFromStart);
    return element.Load(bytes);
}

void SetBinaryElement(YXMLItem& item, const YXMLItem& element, bool compressed)
{
    YMemoryStream bytes;
    element.Save(bytes, true, "utf-8");
    // Saving leaves the position behind the text, so the copy must start from a rewind.
    bytes.Seek(0, YStream::kSeekFromStart);
    item.SetBinaryDataFromStream(bytes, compressed);
}
