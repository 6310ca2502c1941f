#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// URL texts of the HTTP client. Any thread.

// Splits "scheme://host:port/path" (scheme and port optional) into the host,
// the path (from its '/', else "/") and the port (when absent or invalid:
// 443 for "https", else 80).
void SplitURL(const YString& url, YString& host, YString& path, uint16_t& port);
// The text's UTF-8 bytes with every byte other than 0-9, A-Z and a-z as %XX.
YString PercentEncodeFormValue(const YString& text);
// The text's UTF-8 bytes with control bytes, spaces and bytes of 128 and
// above as %XX; everything else (the '/' and '?' among it) stays.
YString PercentEncodeURLPath(const YString& text);
