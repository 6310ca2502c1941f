#pragma once

#include <string>

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"

// An item as the compact writer writes it, for comparing what two objects
// stored.
inline std::string XMLText(const YXMLItem& item)
{
    YMemoryStream stream;
    item.Save(stream, true, "utf-8");
    stream.Seek(0, YStream::kSeekFromStart);
    return std::string(reinterpret_cast<const char*>(stream.GetCurrentData()), size_t(stream.GetSize()));
}
