// The arpeggiator's settings exchange: the plug-in's state (with Enabled)
// and its presets (without).
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/modulation/YArp.h"
#include "plugin/modulation/YPresetIDStore.h"

namespace
{

// The value passes through a local: the record's current value goes into the exchange, and only a
// load writes the result back, clamped to minimum..maximum. A stored "Steps" of 40 therefore
// becomes 32, and one of 0 becomes 1.
void IntegerRecord(const YStoreContext& context, const char* key, YPluginParameterInfo& record, int32_t defaultValue,
                   int32_t minimum, int32_t maximum)
{
    int32_t value = record.GetIntValue();
    ExchangeInteger(context, key, value, defaultValue, kUnlessDefault, kDefault);
    if (context.IsLoading())
        record.SetIntValue(std::clamp(value, minimum, maximum));
}

void DoubleRecord(const YStoreContext& context, const char* key, YPluginParameterInfo& record, double defaultValue,
                  double maximum)
{
    double value = record.GetFloatValue();
    ExchangeDouble(context, key, value, defaultValue, kUnlessDefault, kDefault);
    if (context.IsLoading())
    {
        // NaN would pass through std::clamp unchanged, so finiteness is tested first. An infinite
        // value also takes the default rather than the maximum, while a finite "Shuffle" of 3.0
        // becomes 2.0.
        value = std::isfinite(value) ? std::clamp(value, 0.0, maximum) : defaultValue;
        record.SetFloatValue(value);
        record.SetPreviousValue(value);
    }
}

// A matrix as the deflated binary data of a child element. Loading returns
// the number of bytes read (0 when nothing could be).
int32_t ExchangeMatrix(const YStoreContext& context, const char* key, uint8_t* matrix, int32_t size)
{
    if (context.IsStoring())
    {
        context.item->GetOrCreateSubItem(key)->SetBinaryData(matrix, size, true);
        return size;
    }
    YXMLItem* child = context.item->FindSubItem(key);
    if (!child)
        return 0;
    // The read goes into a buffer of its own, so one that throws leaves the matrix as it was, and
    // a partial one replaces only the leading bytes.
    std::vector<uint8_t> buffer(size_t(size), 0);
    int32_t read = 0;
    try
    {
        read = child->GetBinaryData(buffer.data(), size, true, YXMLItem::kBinaryLenient);
    }
    catch (...)
    {
        // A failed read counts as zero bytes, so the rest of the settings still load and the
        // caller chooses defaults for this matrix.
        read = 0;
    }
    // Keeps the copy below inside the buffer, whatever count came back.
    read = std::clamp(read, 0, size);
    std::copy(buffer.begin(), buffer.begin() + read, matrix);
    return read;
}
} // namespace

void YArp::StoreArpSettings(const YStoreContext& context, bool withEnabled)
{
    // Without the flag neither enabled nor enabledCopy is touched, so loading a preset leaves the
    // arpeggiator on or off as it was.
    if (withEnabled)
    {
        bool on = IsOn();
        ExchangeFlag(context, "Enabled", on, false, kUnlessDefault, kDefault);
        if (context.IsLoading())
            enabled.SetBoolValue(on ? 1 : 0);
        enabledCopy = on;
    }
    IntegerRecord(context, "Steps", steps, 8, 1, kSteps);
    IntegerRecord(context, "Rate", rate, 4, 0, 9);
    IntegerRecord(context, "Octaves", octaves, 1, 1, 5);
    DoubleRecord(context, "NoteLength", noteLength, 1.0, 1.0);
    DoubleRecord(context, "Shuffle", shuffle, 0.0, 2.0);
    IntegerRecord(context, "SequenceLength", sequenceLength, kSteps, 1, kSteps);
    ExchangeFlag(context, "Monophonic", monophonic, false, kUnlessDefault, kDefault);
    ExchangeFlag(context, "IgnoreVelocity", ignoreVelocity, true, kUnlessDefault, kDefault);

    // The note matrix accepts a partial read, the others only a complete one. Of its 25 × 32 = 800
    // bytes, a read of 100 replaces the first 100 and keeps the rest, whereas an octave matrix of
    // fewer than 5 × 32 = 160 bytes goes back to its defaults.
    const int32_t noteBytes = ExchangeMatrix(context, "Matrix", noteMatrix.data(), int32_t(noteMatrix.size()));
    const bool octaveRead = ExchangeMatrix(context, "OctaveMatrix", octaveMatrix.data(),
                                           int32_t(octaveMatrix.size())) == int32_t(octaveMatrix.size());
    const bool velocityRead = ExchangeMatrix(context, "VelocityMatrix", velocityMatrix.data(),
                                             int32_t(velocityMatrix.size())) == int32_t(velocityMatrix.size());
    const bool lengthRead = ExchangeMatrix(context, "LengthMatrix", lengthMatrix.data(),
                                           int32_t(lengthMatrix.size())) == int32_t(lengthMatrix.size());
    const bool probabilityRead = ExchangeMatrix(context, "ProbabilityMatrix", probabilityMatrix.data(),
                                                int32_t(probabilityMatrix.size())) == int32_t(probabilityMatrix.size());
    // Comes after the five exchanges because it overwrites what they failed to fill: an item
    // without matrices loads the default grid, not the previous one.
    if (context.IsLoading())
        SetDefaultMatrices(noteBytes <= 0, !octaveRead, !velocityRead, !lengthRead, !probabilityRead);
    StoreCurrentPresetID(currentPresetName, currentPresetID, context);
}

int32_t YArp::LoadFromPreset(YXMLItem& item)
{
    // Goes through the same exchange as the plug-in's state, so presets get the same ranges and
    // matrix fallbacks.
    StoreArpSettings(YStoreContext{false, &item}, false);
    return 1;
}
