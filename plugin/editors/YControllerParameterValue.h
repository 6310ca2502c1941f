#pragma once

#include <cstdint>
#include <functional>

#include "framework/values/YValueNumber.h"

class YAudioPlugin;
struct YPluginParameterInfo;

// The text of a controller's target value (0..1) in the target parameter's
// own terms ("440.0 Hz"), and the position 0..1 of a typed text; a target
// outside the plug-in shows the plain number and parses nothing (-1).
// GUI thread.
YString ControllerTargetValueText(YAudioPlugin& plugin, int32_t target, double position);
// The typed text's position, clamped to 0..1; false when the text does not parse.
bool ParseControllerTargetValue(YAudioPlugin& plugin, int32_t target, const YString& text, double& position);

// The MIDI settings window's Value, Max value and Min value: a 0..1 number
// over a variable of the window's that shows and reads texts of the target
// parameter of the entry selected at the time of the call. A typed text
// writes the entry's field at once (its value and its second copy), so the
// audio thread maps with it. GUI thread.
class YControllerParameterValue final : public YValueDouble
{
public:
    // The selected entry's target and the field the value edits (null: none).
    struct Field
    {
        int32_t target = -1;
        YPluginParameterInfo* record = nullptr;
    };
    using FieldSource = std::function<Field()>;

    YControllerParameterValue(double& variable, YAudioPlugin& plugin, FieldSource field);

    YString FormatText() const override;
    bool ParseText(const YString& text) override;

private:
    YAudioPlugin& plugin_;
    FieldSource field_;
};

// The Depth of a controller entry: a 0..1 fraction shown and typed as a
// percentage. GUI thread.
class YControllerDepthValue final : public YValueDouble
{
public:
    explicit YControllerDepthValue(double& variable);

    YString FormatText() const override;
    bool ParseText(const YString& text) override;
};
