#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YString.h"
#include "framework/dsp/YEnvelope.h"
#include "framework/dsp/YEnvelopeComputer.h"

class YAudioPlugin;
struct YStoreContext;

// One plug-in parameter that a modulator or a multiparameter drives: which
// parameter, the range it moves in, an optional transformation shape and, for
// multiparameters in bank mode, a value per bank. Main thread for settings;
// the audio thread reads it under its container's lock.
struct YParameterTarget
{
    static constexpr int32_t kBankCount = 33;

    YParameterTarget();
    // Takes over every setting of the other (index, name, range, flags, shape
    // with its computer, banks).
    void CopyFrom(const YParameterTarget& other);
    // Rebuilds the shape's computer from the shape.
    void RebuildShape();

    int32_t parameterIndex = 0;
    YString parameterName; // "ParameterName"
    bool enabled = true;   // "ParameterEnabled"
    double value = 0.5;    // "Value": the low end or centre of the movement
    double maxValue = 1.0; // "MaxValue": the high end of an interval
    double range = 1.0;    // "Range": the width of the movement
    int32_t rangeMode = 0; // "FullRange": a YRangeMode index
    bool invert = false;
    bool useFirstRange = false; // "UseFirstRange": the first target's range serves
    bool useShape = false;      // "ShapeEnabled"
    YEnvelope shape;
    std::unique_ptr<YEnvelopeComputer> shapeComputer;
    std::array<float, kBankCount> banks;
    bool interpolate = true; // between neighbouring banks
};

// The targets of one container; it always holds at least one, and the first
// entry is never replaced by another object. Guarded by the container's lock.
class YParameterTargetList
{
public:
    YParameterTargetList();

    int32_t GetCount() const noexcept { return int32_t(targets_.size()); }
    YParameterTarget& operator[](int32_t index) const { return *targets_.at(size_t(index)); }
    YParameterTarget& First() const noexcept { return *targets_.front(); }
    YParameterTarget& Add();
    // Removes the target at index (never the only one); "Index out of
    // range." for an index outside the list, which then stays unchanged.
    void RemoveAt(int32_t index);
    // Keeps only the first target.
    void KeepFirst();
    // Whether the settings document keeps the container: more than one
    // target, or one that is switched on.
    bool IsInUse() const noexcept { return targets_.size() > 1 || targets_.front()->enabled; }
    // Points every target at the parameter its name identifies; a target
    // whose parameter is gone is dropped, the first one taking over the next
    // one's settings, or, when it is the only one, pointed at parameter 0 and
    // switched off.
    void Validate(YAudioPlugin& plugin);

private:
    std::vector<std::unique_ptr<YParameterTarget>> targets_;
};

// The assignment attributes of one target on an element (both directions);
// on load the parameter index follows the stored name.
void StoreTargetAssignment(YParameterTarget& target, const YStoreContext& context, YAudioPlugin& plugin);
// Looks up a target's parameter by identifier; false (and the target then on
// parameter 0) when there is none.
bool ResolveTargetParameter(YParameterTarget& target, YAudioPlugin& plugin);
