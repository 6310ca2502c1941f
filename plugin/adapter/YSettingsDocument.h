#pragma once

#include <cstddef>

class YXMLItem;
class YString;

// The bytes of a settings document as hosts, preset files and active presets
// keep them: zlib-compressed or plain UTF-8 XML. Any thread.

// Parses the bytes into a fresh root; false (root unchanged) when they hold
// no readable document.
bool ReadSettingsDocument(const void* bytes, size_t count, YXMLItem& root) noexcept;
// The same for the hexadecimal text of those bytes.
bool ReadHexSettingsDocument(const YString& hexText, YXMLItem& root) noexcept;
