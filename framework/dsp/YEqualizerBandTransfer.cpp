/*
 * Carries a single band to and from XML, for the clipboard and for band files. Both ways in, paste
 * and file, end in LoadPayload, which limits the size, parses the bytes and passes the root
 * element to LoadElement. There the values are read into a copy and validated before the band is
 * assigned. Both ways out build the element through StoreElement.
 */
#include "framework/dsp/YEqualizerBandTransfer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/YBuffer.h"
#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"

namespace YEqualizerBandTransfer
{
namespace
{
using Eq = YEqualizerBase;

constexpr double kMaxSemitones = 48.0;
constexpr double kMinSemitones = 1.0;

// std::clamp hands a NaN back unchanged, so values that are not finite are replaced before
// clamping.
double Finite(double value, double fallback) noexcept
{
    return std::isfinite(value) ? value : fallback;
}

[[noreturn]] void ThrowTooLarge()
{
    throw YException(YString(), YTranslate("The band data is too large."), 0);
}

// What the band settings offer; the processing's section array is sized by it.
void Validate(Eq::BandPoint& band) noexcept
{
    band.Clamp();
    Eq::Harmonics& h = band.harmonics;
    h.Depth = std::clamp(Finite(h.Depth, 0.0), -1.0, 1.0);
    // BandPoint::Clamp leaves MaxCount and Semitones alone, so their limits are set here. Sixteen
    // harmonics plus the band itself make the 17 sections of kMaxHarmonicSections.
    h.MaxCount = std::clamp(h.MaxCount, 1, Eq::kHarmonicFlagCount);
    h.Semitones = std::clamp(Finite(h.Semitones, 12.0), kMinSemitones, kMaxSemitones);
}
} // namespace

void LoadElement(YXMLItem& element, Eq::BandPoint& band)
{
    Eq::BandPoint loaded = band;
    loaded.Store(YStoreContext{false, &element});
    Validate(loaded);
    // The assignment copies plain values and cannot throw, so the band changes completely or not
    // at all.
    band = loaded;
}

void StoreElement(const Eq::BandPoint& band, YXMLItem& element)
{
    Eq::BandPoint copy = band; // Store works in both directions
    element.SetName(kElementName);
    copy.Store(YStoreContext{true, &element});
}

void LoadPayload(const uint8_t* bytes, size_t size, Eq::BandPoint& band)
{
    // Checked before the cast to int32_t below, which could otherwise cut a large size short.
    if (size > size_t(kMaxPayloadBytes))
        ThrowTooLarge();
    YMemoryStream stream;
    stream.Write(bytes, int32_t(size));
    // Writing left the position behind the last byte; parsing has to start at the first.
    stream.Seek(0, YStream::kSeekFromStart);
    YXMLItem root;
    root.LoadCompressedOrPlain(stream);
    // Only a missing name is refused; a name other than kElementName is accepted.
    if (root.GetName().IsEmpty())
        throw YException(YString(), YTranslate("The data holds no equalizer band."), 0);
    LoadElement(root, band);
}

void CopyToClipboard(const Eq::BandPoint& band)
{
    YXMLItem element(kElementName);
    StoreElement(band, element);
    ::CopyXMLToClipboard(kElementName, element);
}

void PasteFromClipboard(Eq::BandPoint& band)
{
    YBuffer bytes;
    ::PasteFromClipboard(kElementName, bytes);
    LoadPayload(bytes.Bytes(), size_t(bytes.Size()), band);
}

void SaveFile(const Eq::BandPoint& band, const YString& path)
{
    YXMLItem element(kElementName);
    StoreElement(band, element);
    element.SaveCompressedToFile(path, "utf-8");
}

void LoadFile(const YString& path, Eq::BandPoint& band)
{
    YFileStream file(path, YFileStream::kRead);
    const int64_t size = file.GetSize();
    // Compared as 64 bits and before the allocation, so an oversized file costs no memory.
    if (size > kMaxPayloadBytes)
        ThrowTooLarge();
    // A negative size would turn into a huge unsigned one, so it counts as empty.
    std::vector<uint8_t> bytes(size_t(std::max<int64_t>(size, 0)));
    const int32_t read = bytes.empty() ? 0 : file.Read(bytes.data(), int32_t(bytes.size()));
    // Only the bytes really read are parsed, which may be fewer than the size reported; a negative
    // result counts as none.
    LoadPayload(bytes.data(), size_t(std::max(read, 0)), band);
}
} // namespace YEqualizerBandTransfer
