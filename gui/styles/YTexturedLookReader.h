#pragma once

#include <memory>

#include "gui/styles/YTexturedLooks.h"

class YTexturedStyle;
class YXMLItem;

// Reads look sets, their states and images from the elements of a style
// description: each level's attributes override the level above, images
// come from the style's package (TGA, else JPEG) and are recoloured toward
// the style's main colours, and with the style's InvertColors setting the
// colours and images are brightness-inverted. GUI thread only.
class YTexturedLookReader
{
public:
    using FillParams = YTexturedStyleTypes::FillParams;
    using LookParams = YTexturedStyleTypes::LookParams;
    using StateLook = YTexturedStyleTypes::StateLook;
    using LookSet = YTexturedStyleTypes::LookSet;
    using Image = YTexturedStyleTypes::Image;

    explicit YTexturedLookReader(YTexturedStyle& style) : style_(style) {}

    // The element's attributes and its state children ("normal" is created
    // when missing; the other states are read only when present).
    void ReadLookSet(YXMLItem& element, LookSet& look);
    void ReadFillParams(YXMLItem& element, FillParams& params) const;
    void ReadLookParams(YXMLItem& element, LookParams& params) const;
    void ReadState(YXMLItem& element, const FillParams& fill, const LookParams& look, StateLook& state);
    // Throws "Could not find required attribute (id)." without "id", and the
    // JPEG reader's error for data that is neither TGA nor JPEG.
    std::unique_ptr<Image> ReadImage(YXMLItem& element, const FillParams& defaults);

    // A colour recoloured toward a main colour by an amount (0 to 255),
    // through HSV; alpha stays.
    static YColor RecolorTowardMain(YColor color, YColor main, uint8_t amount, bool withSaturation,
                                    bool withBrightness) noexcept;
    // Every colour byte p inside the clip rectangle becomes
    // c * (p - 127) / 255 + b + 127, limited to 0..255, with c and b the
    // contrast and brightness times 255; false (nothing changed) when both
    // are neutral or the bitmap is in palette form.
    static bool ChangeContrastAndBrightness(YBitmap& bitmap, double contrast, double brightness) noexcept;

private:
    YTexturedStyle& style_;
};
