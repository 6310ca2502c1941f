/*
 * Turns one position between 0 and 1 into values for a list of plug-in parameters, and typed text
 * back into a position. ApplyValue picks the source value, reads each enabled target's banks or
 * sends the value through its shape and range, and hands the result to the owner. The text methods
 * take the first target as their reference. Store exchanges the settings with the document, mode
 * and bank count ahead of the targets, because the target data depends on both.
 */
#include "plugin/adapter/YMultiParameterState.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YAdapterEnumNames.h"
#include "framework/core/YEnumNameTable.h"
#include "framework/core/YValueText.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/adapter/YModulationLocks.h"
#include "plugin/adapter/YRangeMode.h"
#include "plugin/adapter/YSettingsText.h"
#include "plugin/core/YAudioPlugin.h"

namespace
{
const YEnumNameTable& ModeNames()
{
    static const YEnumNameTable table(kMultiParameterModeNames);
    return table;
}

const YEnumNameTable& ValueModeNames()
{
    static const YEnumNameTable table(kMultiParameterValueModeNames);
    return table;
}

// The target value of one target for a bipolar-ready source value y (0..1).
double TargetValueFor(const YParameterTarget& target, const YParameterTarget& rangeSource, double y)
{
    // Only the range comes from rangeSource; the inversion stays the target's own, even when it
    // borrows the first target's range. The source value is stretched to -1..1, so 0.75 becomes
    // 0.5.
    return MapThroughRange(rangeSource.value, rangeSource.maxValue, rangeSource.range, rangeSource.rangeMode,
                           target.invert, 2.0 * y - 1.0);
}

double ThroughShape(YParameterTarget& target, double y)
{
    if (!target.useShape)
        return y;
    target.shapeComputer->Seek(y);
    return target.shapeComputer->GetValue(y);
}
} // namespace

YMultiParameterState::YMultiParameterState()
{
    SetupValues();
}

void YMultiParameterState::SetupValues()
{
    enabled.SetupBool("Enabled", "Enabled", YString(), false, 0);
    position.SetupFloat("Value", "Value", YString(), YString(), nullptr, 0.0, 1.0, 0.5);
    speed.SetupFloat("Speed", "Speed", YString(), YString(), nullptr, 0.0, 10.0, 0.2);
    switchTime.SetupFloat("Switch time", "Switch time", YString(), YString(), nullptr, 0.0, 60.0, 1.0);
    static const char* const kValueNames[3] = {"Value", "MaxValue", "Range"};
    static const double kDefaults[3] = {0.5, 1.0, 1.0};
    for (auto& values : targetValues)
        for (int32_t k = 0; k < 3; ++k)
            values[size_t(k)].SetupFloat(kValueNames[k], kValueNames[k], YString(), YString(), nullptr, 0.0, 1.0,
                                         kDefaults[k]);
    // The cache starts equal to the automatable values, so SyncTargetValues sees no change and
    // leaves the targets' own settings alone until one of those values moves.
    for (int32_t k = 0; k < 9; ++k)
        targetValueCache[size_t(k)] = kDefaults[k % 3];
    defaultValue = 0.5;
    lastApplied = 0.5;
}

void YMultiParameterState::Reset()
{
    LockGuard lock(MultiParameterLock());
    targets.KeepFirst();
    // Only the switch changes on the surviving target; its parameter, range and shape stay as they
    // were.
    targets.First().enabled = false;
    SetupValues();
    mode = Normal;
    bankCount = 4;
    switching = false;
    switchDirection = 0;
    on = true;
}

void YMultiParameterState::Store(const YStoreContext& context, YAudioPlugin& plugin)
{
    YXMLItem& item = *context.item;
    ExchangeTextUnlessEmpty(context, "Name", name);
    bool isEnabled = enabled.GetBoolValue() != 0;
    ExchangeFlag(context, "Enabled", isEnabled, false, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    enabled.SetBoolValue(isEnabled ? 1 : 0);
    ExchangeTextUnlessEmpty(context, "Group", group);
    ExchangeFlag(context, "GUISize", guiSize, true, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    ExchangeFlag(context, "GUISameRow", guiSameRow, false, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    ExchangeName(context, "Mode", mode, ModeNames(), Normal, YWriteRule::Always, Normal, YMissingRule::GivesDefault);
    ExchangeName(context, "ValueMode", valueMode, ValueModeNames(), Percents, YWriteRule::Always, Percents,
                 YMissingRule::GivesDefault);
    ExchangeRecord(context, "SwitchTime", switchTime, 1.0, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    ExchangeRecord(context, "Speed", speed, 0.2, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    // Unlike the settings above, a missing "Value" leaves the present position in place.
    ExchangeRecord(context, "Value", position, 0.5, YWriteRule::Always, YMissingRule::KeepsValue);
    ExchangeDouble(context, "DefaultValue", defaultValue, 0.5, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    StoreCurrentPreset(context, currentPresetID, currentPresetName);
    if (mode >= Banks)
    {
        ExchangeInteger(context, "BankCount", bankCount, 4, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
        // StoreTarget sizes its bank data by this count, so it must lie within the fixed array of
        // 33 before the targets are stored or loaded.
        bankCount = std::clamp(bankCount, 1, YParameterTarget::kBankCount);
    }
    if (context.IsLoading())
    {
        // Outside data: the position and the speed stay in their ranges.
        const double p = position.GetFloatValue();
        // NaN fails the comparison and becomes 0, as a negative position does.
        position.SetFloatValue(p >= 0.0 ? std::min(p, 1.0) : 0.0);
        position.SetPreviousValue(position.GetFloatValue());
        const double s = speed.GetFloatValue();
        speed.SetFloatValue(s >= 0.0 ? std::min(s, 10.0) : 0.0);
        switching = false;
        switchDirection = 0;
        on = position.GetFloatValue() >= 0.5;
        defaultValue = std::isfinite(defaultValue) ? defaultValue : 0.5;
    }
    StoreTargets(YStoreContext{context.store, &item}, plugin);
}

void YMultiParameterState::StoreTargets(const YStoreContext& context, YAudioPlugin& plugin)
{
    LockGuard lock(MultiParameterLock());
    YXMLItem& item = *context.item;
    if (context.IsStoring())
    {
        for (int32_t i = 0; i < targets.GetCount(); ++i)
            StoreTarget(targets[i], YStoreContext{true, item.AddSubItem("Parameter")}, plugin);
        return;
    }
    targets.KeepFirst();
    // Without "Parameter" children, the element itself carries the attributes of a single target.
    if (!item.FindSubItem("Parameter"))
    {
        StoreTarget(targets.First(), context, plugin);
        return;
    }
    // The loaded targets follow the first; the first then takes over the
    // first loaded one, so that it stays the same object. A bad entry ends
    // the list where it is, in the same consistent form.
    auto mergeFirst = [this]
    {
        if (targets.GetCount() > 1)
        {
            // With three loaded entries the list holds four here: the first takes over the
            // settings of the second, which is then removed, leaving three.
            targets.First().CopyFrom(targets[1]);
            targets.RemoveAt(1);
        }
    };
    try
    {
        for (const YXMLItem* child : item.SubItems())
            if (child->GetName().Equals("Parameter"))
                StoreTarget(targets.Add(), YStoreContext{false, const_cast<YXMLItem*>(child)}, plugin);
    }
    catch (...)
    {
        // The entry that failed stays in the list with whatever it had read; the merge still runs
        // before the exception goes on to the caller.
        mergeFirst();
        throw;
    }
    mergeFirst();
}

void YMultiParameterState::StoreTarget(YParameterTarget& target, const YStoreContext& context, YAudioPlugin& plugin)
{
    StoreTargetAssignment(target, context, plugin);
    if (mode < Banks)
        return;
    ExchangeFlag(context, "Interpolate", target.interpolate, true, YWriteRule::UnlessDefault,
                 YMissingRule::GivesDefault);
    const int32_t bytes = bankCount * int32_t(sizeof(float));
    if (context.IsStoring())
    {
        context.item->SetBinaryData(target.banks.data(), bytes, false);
        return;
    }
    // Starting from the present banks means that a slot the read does not fill keeps its value.
    // Banks from bankCount upwards are not touched at all.
    std::array<float, YParameterTarget::kBankCount> loaded = target.banks;
    context.item->GetBinaryData(loaded.data(), bytes, false, YXMLItem::kBinaryStrict);
    for (int32_t b = 0; b < bankCount; ++b)
    {
        const float v = loaded[size_t(b)];
        target.banks[size_t(b)] = v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
    }
}

// --- Value application ---------------------------------------------------------

void YMultiParameterState::ApplyValue(bool sendAutomation)
{
    // The applying flag stops recursion: a parameter set below may lead back here through a
    // handler.
    if (held || applying)
        return;
    applying = true;
    double s;
    if (mode == Switch || mode == Trigger)
        s = switchValue;
    else
    {
        const double p = GetPosition();
        // The position is taken at once when it is already reached or when the speed is zero.
        // Otherwise lastApplied is sent again; this method does not move it towards the position.
        if (std::fabs(lastApplied - p) < 1e-10 || std::fabs(speed.GetEffectiveFloat()) < 1e-20)
        {
            lastApplied = p;
            s = p;
        }
        else
            s = lastApplied;
    }
    {
        LockGuard lock(MultiParameterLock());
        if (mode >= Banks)
        {
            const int32_t last = bankCount - 1;
            // The source is spread over the gaps between banks: with 4 banks, 0.5 gives 1.5. A
            // single bank gives 0 throughout.
            const double b = s * double(last);
            for (int32_t t = 0; t < targets.GetCount(); ++t)
            {
                YParameterTarget& target = targets[t];
                if (!target.enabled)
                    continue;
                double value;
                if (target.interpolate)
                {
                    // For 1.5 this mixes banks 1 and 2 in equal parts. At the top end the next
                    // bank is the last one itself, so nothing past bankCount is read.
                    const int32_t i = std::clamp(int32_t(b), 0, last);
                    const double f = b - double(i);
                    const int32_t next = std::min(i + 1, last);
                    value = double(target.banks[size_t(i)]) * (1.0 - f) + double(target.banks[size_t(next)]) * f;
                }
                else
                {
                    // Rounds to the nearest bank, halves upwards: 1.5 selects bank 2.
                    const int32_t n = std::clamp(int32_t(std::floor(b + 0.5)), 0, last);
                    value = double(target.banks[size_t(n)]);
                }
                if (owner)
                    owner->SetParameter(target.parameterIndex, false, value);
            }
        }
        else
        {
            // Must come before the loop, so that automated range values already count in this
            // application.
            SyncTargetValues();
            for (int32_t t = 0; t < targets.GetCount(); ++t)
            {
                YParameterTarget& target = targets[t];
                if (!target.enabled)
                    continue;
                const double y = ThroughShape(target, s);
                // The first target always uses its own range; later ones may borrow it.
                const YParameterTarget& source = (t > 0 && target.useFirstRange) ? targets.First() : target;
                if (owner)
                    owner->SetParameter(target.parameterIndex, false, TargetValueFor(target, source, y));
            }
        }
    }
    // Sent after the lock is released but with applying still set, so a call that comes back from
    // the host ends at the top.
    if (sendAutomation && automationObject)
        automationObject->SendAllAutomation();
    applying = false;
}

void YMultiParameterState::SyncTargetValues()
{
    LockGuard lock(MultiParameterLock());
    for (int32_t k = 0; k < 3; ++k)
    {
        // Targets that do not exist yet leave their cache untouched, so a changed value is still
        // copied once the target is there.
        if (targets.GetCount() <= k + 1)
            break;
        YParameterTarget& target = targets[k + 1];
        double* fields[3] = {&target.value, &target.maxValue, &target.range};
        for (int32_t f = 0; f < 3; ++f)
        {
            const double v = targetValues[size_t(k)][size_t(f)].GetEffectiveFloat();
            double& cached = targetValueCache[size_t(k * 3 + f)];
            // The comparison is with the last copied value, not with the target's field. A field
            // edited elsewhere therefore survives until its automatable value changes again.
            if (std::fabs(v - cached) >= 1e-20)
            {
                cached = v;
                *fields[f] = v;
            }
        }
    }
}

double YMultiParameterState::PositionToTargetValue(double p)
{
    // Banks have no single range to map through, so the position stands for itself.
    if (mode >= Banks)
        return p;
    YParameterTarget& first = targets.First();
    return TargetValueFor(first, first, ThroughShape(first, p));
}

double YMultiParameterState::FindPositionForValue(double t, double tolerance, double low, double high)
{
    double c = PositionToTargetValue(low);
    while (std::fabs(c - t) > tolerance && low < high - 1e-20)
    {
        const double g = (low + high) / 2.0;
        const double d = PositionToTargetValue(g);
        // Keeps t between the two ends, whether the curve rises or falls. With t 0.6 and 0.2 at
        // the low end, a middle value of 0.5 moves the low end up, and 0.7 moves the high end
        // down.
        if ((c < t) != (d > t))
        {
            low = g;
            c = d;
        }
        else
            high = g;
    }
    return low;
}

YString YMultiParameterState::GetValueText()
{
    const double p = GetPosition();
    // This is the text of the parameter's present value in the owner, not one computed from the
    // position.
    if (valueMode == ByFirstParameter)
        return owner ? owner->GetParameterValueName(targets.First().parameterIndex) : YString();
    if (valueMode != Percents)
        return YString();
    // Banks are numbered from 1 for the user: position 0.5 with 4 banks reads as 2.5.
    if (mode >= Banks)
        return YString::FromDouble(p * double(bankCount - 1) + 1.0, 2);
    return FormatPercent(p);
}

void YMultiParameterState::SetValueFromText(const YString& text)
{
    double r = 0.0;
    bool setRamp = true;
    if (mode >= Banks && valueMode != Percents)
    {
        if (!owner)
            return;
        const double t = owner->ParseParameterValueName(targets.First().parameterIndex, text);
        const YParameterTarget& first = targets.First();
        bool found = false;
        // Searches for the first neighbouring pair whose values enclose t; later pairs that would
        // also fit are ignored. With fewer than two banks there is no pair, which also keeps the
        // division by bankCount - 1 away from zero.
        for (int32_t i = 0; bankCount >= 2 && i + 1 < bankCount && !found; ++i)
        {
            const double a = first.banks[size_t(i)];
            const double b = first.banks[size_t(i + 1)];
            if (t >= std::min(a, b) - 1e-20 && t <= std::max(a, b) + 1e-20)
            {
                // Equal neighbours would divide by zero, so the left bank is taken. With 4 banks,
                // the first two at 0.2 and 0.6, a t of 0.5 gives w 0.75 and position 0.25.
                const double w = std::fabs(b - a) < 1e-20 ? 0.0 : (t - a) / (b - a);
                r = (double(i) + w) / double(bankCount - 1);
                found = true;
            }
        }
        if (!found)
        {
            // No pair holds the value: the position stays, and the present one is applied and
            // reported again.
            ApplyValue(true);
            return;
        }
    }
    else if (mode >= Banks && valueMode == Percents)
        r = bankCount > 1 ? (YString::ToDouble(text) - 1.0) / double(bankCount - 1) : 0.0;
    else if (valueMode == ByFirstParameter)
    {
        if (!owner)
            return;
        const double t = owner->ParseParameterValueName(targets.First().parameterIndex, text);
        r = FindPositionForValue(t, 1e-10, 0.0, 1.0);
        // The search returns a position even for a value the first target cannot reach, so the
        // result is mapped back and dropped if it misses. The negated test also rejects NaN.
        if (!(std::fabs(t - PositionToTargetValue(r)) < 1e-8))
            return;
    }
    else if (valueMode == Percents)
    {
        r = YString::ToDouble(text) * 0.01;
        // Only here does the previous value stay behind when the position is written; the other
        // ways of entry set both.
        setRamp = false;
    }
    else
        return;
    // Clamping would let NaN through to the position.
    if (!std::isfinite(r))
        return;
    position.SetFloatValue(std::clamp(r, 0.0, 1.0));
    if (setRamp)
        position.SetPreviousValue(position.GetFloatValue());
    ApplyValue(true);
}
