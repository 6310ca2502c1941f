#pragma once

#include <cstdint>

class YContent;
class YControl;
class YEnvelope;
class YSynchronizer;
class YXMLItem;

// What the envelope preset manager reaches of any presettable envelope: the
// envelope, the lock that guards it (null: none) and the change
// notification. The preset hooks stand on those three, so every owner of an
// envelope gets the same presets, pictures and clipboard. GUI thread.
class YEnvelopePresetBase
{
public:
    virtual ~YEnvelopePresetBase() = default;

    virtual YEnvelope* GetEnvelope() const = 0;
    virtual YSynchronizer* GetLock() const = 0;
    virtual void NotifyChanged() = 0;

    // Writes "minx", "maxx", "miny" and "maxy" (always), then the envelope.
    bool StorePreset(YXMLItem& element);
    // Loads the envelope from the element (validating its points), then
    // notifies. Points written in other ranges are mapped into the
    // envelope's, or the envelope takes those ranges when it stores its own.
    bool LoadPreset(YXMLItem& element);
    // Gives the preset's entry a picture of its curve: 48 × 48 scaled by the
    // control's style, a faint frame in the style's blue, the curve in its
    // shape colour.
    bool CreatePresetImage(YXMLItem& element, YContent& presetItem, YControl& control);

    // The hooks of the preset manager template: a preset's row is its
    // picture (no text, names optional); storing never asks anything.
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
    bool LoadPreset(YXMLItem& preset, YControl* parent);

protected:
    YEnvelopePresetBase() = default;
    YEnvelopePresetBase(const YEnvelopePresetBase&) = default;
    YEnvelopePresetBase& operator=(const YEnvelopePresetBase&) = default;
};
