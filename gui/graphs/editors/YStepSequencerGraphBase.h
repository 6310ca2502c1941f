#pragma once

#include <cstdint>

#include "gui/graphs/editors/YBarGraphArrayWithCountBase.h"

class YSignalGenerator;

// The data of a step sequence's bars: up to 32 step values and their count,
// borrowed from the caller, and optionally the signal generator whose step
// sequence they are. With a generator and a selected shape, every step the
// mouse sets also takes that shape and the type event fires with the step.
// GUI thread only; the generator's fields are written without its lock
// (its editor re-renders on the change notification).
class YStepSequencerGraphBase : public YBarGraphArrayWithCountBase<float, 32>
{
public:
    static constexpr int32_t kNoType = -1;

    YSignalGenerator* GetGenerator() const noexcept { return generator_; }
    void SetGenerator(YSignalGenerator* generator) noexcept { generator_ = generator; }
    // The step shape every set step takes; kNoType leaves the shapes alone.
    int32_t GetSelectedType() const noexcept { return selectedType_; }
    int32_t* GetSelectedTypeLink() noexcept { return &selectedType_; }
    void SetSelectedType(int32_t type) noexcept { selectedType_ = type; }
    // Fired with the step whose shape the mouse changed.
    ItemEvent& GetTypeEvent() noexcept { return typeEvent_; }

    // With a generator and a selected shape: the step's shape, then the type
    // event; then the value.
    void SetStepValue(int32_t step, float value);
    void SetBarValue(int32_t step, float value) { SetStepValue(step, value); }

private:
    YSignalGenerator* generator_ = nullptr;
    int32_t selectedType_ = kNoType;
    ItemEvent typeEvent_;
};
