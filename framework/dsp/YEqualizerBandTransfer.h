#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/core/YString.h"
#include "framework/dsp/YEqualizerBase.h"

class YXMLItem;

// One equaliser band as it travels outside the equaliser: the "EqBand"
// element on the clipboard (kind "EqBand") and in band files (".yeqb": the
// element as zlib-compressed UTF-8 XML; plain XML reads too). Whatever
// arrives is read into a copy of the band and checked before the band
// takes it, so a damaged payload changes nothing. Any thread that may edit
// the band; the clipboard on the GUI thread.
namespace YEqualizerBandTransfer
{
inline constexpr const char* kElementName = "EqBand";
inline constexpr const char* kFileExtension = "yeqb";
// No band element comes near it; larger payloads are refused unread.
inline constexpr int32_t kMaxPayloadBytes = 64 * 1024;

// Reads the element's band values (any element name) into the band, all or
// nothing: Order, type, position, width and the harmonics are clamped to
// what the equaliser processes. Throws YException; the band is then unchanged.
void LoadElement(YXMLItem& element, YEqualizerBase::BandPoint& band);
// The band's element, named kElementName.
void StoreElement(const YEqualizerBase::BandPoint& band, YXMLItem& element);
// Bytes of a paste or a file (compressed or plain XML) into the band, all or
// nothing. Throws YException for too many bytes or bad data.
void LoadPayload(const uint8_t* bytes, size_t size, YEqualizerBase::BandPoint& band);

void CopyToClipboard(const YEqualizerBase::BandPoint& band);
// Throws when the clipboard holds no band; the band is then unchanged.
void PasteFromClipboard(YEqualizerBase::BandPoint& band);

// The compressed file, replaced whole.
void SaveFile(const YEqualizerBase::BandPoint& band, const YString& path);
void LoadFile(const YString& path, YEqualizerBase::BandPoint& band);
} // namespace YEqualizerBandTransfer
