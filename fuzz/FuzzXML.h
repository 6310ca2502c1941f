#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/core/YException.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"

// The fuzzer's bytes read as an XML document into root; false when there are
// more than maxBytes or they do not parse (bad input is refused whole).
inline bool LoadFuzzXML(const uint8_t* data, size_t size, size_t maxBytes, YXMLItem& root)
{
    if (size > maxBytes)
        return false;
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
    try
    {
        return root.Load(stream);
    }
    catch (const YException&)
    {
        return false;
    }
}
