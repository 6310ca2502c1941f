#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/platform/YFileSizeLimits.h"
#include "framework/platform/YXMLItem.h"

// Loads an XML file into the item as YXMLItem::LoadFromFile does (which caps
// at YFileSizeLimit::kDocument), with the size cap of the file's kind: only a
// regular file of at most maxSize bytes is read; otherwise the file stream's
// errors are thrown and the item keeps what it held.
bool LoadXMLFile(YXMLItem& item, const YString& path, int64_t maxSize, YXMLRootEnd rootEnd = YXMLRootEnd::MayStayOpen);
