// The step-sequence preset element that the step-sequence presets file.
#include <algorithm>
#include <array>

#include "framework/dsp/YSettingsAttributes.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YStepSequencerEditor.h"

bool YStepSequencerEditor::StorePreset(YXMLItem& element)
{
    const YStoreContext context{true, &element};
    int32_t count = countValue_.GetValue();
    ExchangeInteger(context, "Count", count, 0, YWriteRule::Always, YMissingRule::KeepsValue);
    int32_t levels = quantizationValue_.GetValue();
    ExchangeInteger(context, "Quantization", levels, 1, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    // Six decimals, as step-sequence presets have always been written.
    for (int32_t i = 0; i < kMaxSteps; ++i)
        element.SetAttribute(IndexedKey("Item", i), YString::FromDouble(values_[i], 6));
    if (generator_)
        StoreByteArray(context, generator_->StepTypes, std::clamp(count, 0, kMaxSteps), "Types", 0, 0);
    return true;
}

bool YStepSequencerEditor::LoadPreset(YXMLItem& element)
{
    const YStoreContext context{false, &element};
    // Read into copies first: numbers from a file are checked before they are used.
    int32_t count = countValue_.GetValue();
    ExchangeInteger(context, "Count", count, count, YWriteRule::Always, YMissingRule::KeepsValue);
    count = std::clamp(count, kMinSteps, kMaxSteps);
    int32_t levels = 1;
    ExchangeInteger(context, "Quantization", levels, 1, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    std::array<float, kMaxSteps> values{};
    StoreFloatArray(context, values.data(), kMaxSteps, "Item", 0);
    *countValue_.GetTarget() = count;
    *quantizationValue_.GetTarget() = std::clamp(levels, 1, kMaxQuantization);
    std::copy(values.begin(), values.end(), values_);
    if (generator_)
    {
        uint8_t types[kMaxSteps];
        std::copy_n(generator_->StepTypes, kMaxSteps, types);
        StoreByteArray(context, types, count, "Types", 0, 0);
        for (int32_t i = 0; i < count; ++i)
            generator_->StepTypes[i] = types[i] < kShapeCount ? types[i] : 0;
    }
    ExecuteOnChange();
    UpdateAxes();
    if (countControl_)
        countControl_->Invalidate();
    editor_->Invalidate();
    return true;
}
