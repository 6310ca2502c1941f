/*
 * Turns one position from 0 to 1 into values for a list of target parameters. In Normal and Banks
 * mode currentValue glides towards the Value record; in Switch and Trigger mode position runs
 * between the ends over the switch time. IsMoving is asked before a block and may start a run,
 * ProcessMultiParameterMovement advances it piece by piece, and ApplyValue writes the targets
 * under the multiparameter lock. Text entry turns the mapping round to find a position, then
 * applies it the same way. Storing and loading share one routine, which reordering also uses to
 * move settings between objects.
 */
#include "plugin/modulation/YMultiParameter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "framework/core/YAdapterEnumNames.h"
#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/adapter/YModulationLocks.h"
#include "plugin/core/YAutomationAdapter.h"
#include "plugin/core/YBlockScope.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/modulation/YPresetIDStore.h"

namespace
{

// One switch for all multiparameters. No other data is published through it, so relaxed access is
// enough.
std::atomic<bool> g_settingsLocked{false};

const YEnumNameTable& MultiParameterModeNames()
{
    static const YEnumNameTable table(kMultiParameterModeNames);
    return table;
}
const YEnumNameTable& ValueModeNames()
{
    static const YEnumNameTable table(kMultiParameterValueModeNames);
    return table;
}

// What a reset copies into the first entry: made once (every state load
// resets the multiparameters it does not name), then only read.
const YMultiParameterParameter& FreshEntry()
{
    static const YMultiParameterParameter entry;
    return entry;
}
} // namespace

bool IsMultiParameterLockOn() noexcept
{
    return g_settingsLocked.load(std::memory_order_relaxed);
}

YMultiParameter::YMultiParameter(YAudioEffectPluginToAudioPluginAdapter* adapter, int32_t index)
    : YParameterToEditContainer<YMultiParameterParameter>(MultiParameterLock()), adapter_(adapter), index_(index)
{
    plugin_ = adapter;
    // The records are made once: the host's parameter objects hold them.
    enabledRecord.SetupBool("Enabled", "Enabled", "", false, 0);
    valueRecord.SetupFloat("Value", "Value", "", "", &YMultiParameter::PositionText, 0.0, 1.0, 0.5);
    // PositionText is static and gets back to this object through textOwner.
    valueRecord.textOwner = this;
    speed.SetupFloat("Speed", "Speed", "", "", &ParameterTextMilliseconds<YPluginParameterInfo>, 0.0, 10.0, 0.2);
    speed.curve = 1;
    switchTime.SetupFloat("Switch time", "Switch time", "", "", &ParameterTextMilliseconds<YPluginParameterInfo>, 0.0,
                          60.0, 1.0);
    switchTime.curve = 1;
    auto first = std::make_unique<YMultiParameterParameter>();
    first->enabled = false;
    // The first entry has to exist before Reset, which writes into First().
    AppendTarget(std::move(first));
    Reset();
    UsePresetManager(std::make_unique<YNamedPresetManager>());
}

// Takes ownership and destroys the former manager before attaching the new one. The pointer must
// not be null, as it is used at once.
void YMultiParameter::UsePresetManager(std::unique_ptr<YAdapterPresetManager> presets)
{
    presets_ = std::move(presets);
    presets_->Attach(this, YString());
}

YMultiParameter::~YMultiParameter()
{
    // The window shows the preset manager's buttons: it goes first.
    shownSettingsWindow = nullptr;
    settingsWindow.reset();
}

// A single entry that is switched off is the reset state and counts as unused; a second entry
// counts even when it is off.
bool YMultiParameter::IsInUse() const noexcept
{
    return GetTargetCount() > 1 || (GetTargetCount() == 1 && First().enabled);
}

// Hands out addresses of records inside the entries, so the first entry has to stay the same
// object while they are in use; Reset therefore copies into it instead of replacing it.
bool YMultiParameter::GetPublishedRecords(YMultiParameterRecords& records)
{
    records.value = &valueRecord;
    records.firstTarget = {&First().value, &First().maxValue, &First().range};
    records.switchTime = &switchTime;
    records.speed = &speed;
    size_t k = 0;
    for (int32_t j = 1; j < kExposedTargets; ++j)
        for (Kind kind : {kValue, kMaxValue, kRange})
            records.furtherTargets[k++] = &GetTargetRecord(j, kind);
    return true;
}

void YMultiParameter::ValidateTargets(YAudioPlugin& plugin)
{
    ValidateTargetList(plugin);
    YTargetListAccess guard(plugin_, GetTargetLock());
    if (!guard.IsHeld())
        return;
    InstallTargetValueTexts(First());
}

void YMultiParameter::Reset()
{
    {
        YTargetListAccess guard(plugin_, GetTargetLock());
        // Without the list nothing at all is reset, so settings and targets do not come apart.
        if (!guard.IsHeld())
            return;
        ClearTargetsFrom(1);
        YMultiParameterParameter& first = First();
        first.CopyFrom(FreshEntry());
        // Set after the copy, whatever the fresh entry holds, so that IsInUse answers false after
        // a reset.
        first.enabled = false;
        // Comes after CopyFrom, which writes over the entry's records.
        InstallTargetValueTexts(first);
    }
    enabledRecord.SetBoolValue(0);
    currentValue = 0.5;
    SetBoth(valueRecord, 0.5);
    valueRecord.asFloat.defaultValue = 0.5;
    SetBoth(speed, 0.2);
    SetBoth(switchTime, 1.0);
    mode = YMultiParameterMode::Normal;
    valueMode = YMultiParameterValueMode::Percents;
    learning_ = false;
    moving = false;
    position = 0.0;
    applying_ = false;
    held = false;
    bankCount = 4;
    name = YString();
    group = YString();
    help = YString();
    guiSize = 1;
    guiSameRow = 0;
    currentPresetID = YString();
    currentPresetName = YString();
}

// Puts the glide at its goal, so that processing starts without a movement from an old value.
void YMultiParameter::Prepare(double rate)
{
    sampleRate = rate;
    currentValue = valueRecord.GetEffectiveFloat();
}

bool YMultiParameter::IsMoving() const noexcept
{
    if (learning_)
        return false;
    // The check may press the multiparameter; the adapter asks it once
    // before each block, on the audio thread.
    auto& self = const_cast<YMultiParameter&>(*this);
    // These modes move by position, so the distance between currentValue and Value says nothing
    // about them.
    if (mode == YMultiParameterMode::Switch || mode == YMultiParameterMode::Trigger)
        return self.IsMultiParameterSwitchActive();
    return std::fabs(currentValue - valueRecord.GetEffectiveFloat()) >= 1e-10;
}

// Starts or turns a run when Value asks for something other than the present state, and tells
// whether one is under way.
bool YMultiParameter::IsMultiParameterSwitchActive() noexcept
{
    if (mode != YMultiParameterMode::Switch && mode != YMultiParameterMode::Trigger)
        return false;
    // True when a switch is at, or heading for, its upper end; for a trigger it is always false.
    const bool a = mode == YMultiParameterMode::Switch && (moving ? direction > 0.0 : position >= 0.5);
    const bool b = valueRecord.GetEffectiveFloat() < 0.5;
    // b is true when Value asks for the lower end, so equality means a mismatch. A switch resting
    // at 0 whose Value becomes 1 has both false and starts; on the next check a is true and the
    // run goes on untouched. A trigger has a false throughout, so any Value of 0.5 or more presses
    // it.
    if (a == b)
        AdvanceCycleDirection();
    return moving;
}

// One press. At rest it starts a run towards the farther end; during a run a switch turns round,
// while a trigger that is falling rises again and one that is rising carries on. Returns the value
// written to the record.
double YMultiParameter::AdvanceCycleDirection() noexcept
{
    if (!moving)
    {
        moving = true;
        direction = position < 0.5 ? 1.0 : -1.0;
    }
    else if (mode == YMultiParameterMode::Switch)
        direction = -direction;
    else if (mode == YMultiParameterMode::Trigger && direction < 0.0)
        direction = 1.0;
    // A trigger's Value falls back to 0 at once, which keeps the next check from pressing it
    // again; a switch's Value shows the end it is heading for.
    const double value = (mode == YMultiParameterMode::Switch && direction > 0.0) ? 1.0 : 0.0;
    SetBoth(valueRecord, value);
    return value;
}

void YMultiParameter::ProcessMultiParameterMovement(int32_t n)
{
    if (learning_ || n <= 0)
        return;
    YSettingsChange access(plugin_); // nothing inside a block
    if (moving)
    {
        {
            YBlockAwareLock guard(GetTargetLock());
            if (guard.IsHeld())
                SyncTargetParameters();
        }
        // The switch time is the time for the whole way: 480 samples at 48000 Hz with 1 s move the
        // position by 0.01.
        position += double(n) * direction / (sampleRate * switchTime.GetFloatValue());
        if (!(position >= 0.0)) // below 0, or no number from a switch time of 0 and a standstill
        {
            position = 0.0;
            moving = false;
        }
        else if (position > 1.0)
        {
            // The position is held at the end. A trigger turns round here and stops only once it
            // is back at 0, while a switch stays up.
            position = 1.0;
            if (mode == YMultiParameterMode::Trigger)
                direction = -1.0;
            else
                moving = false;
        }
        // Also runs for the piece in which moving became false, so that the targets get the exact
        // end position.
        ApplyValue(false);
        return;
    }
    // A switch or trigger at rest has nothing to advance.
    if (mode != YMultiParameterMode::Normal && mode != YMultiParameterMode::Banks)
        return;
    const double target = valueRecord.GetEffectiveFloat();
    if (std::fabs(currentValue - target) < 1e-10)
        return;
    const double d = speed.GetEffectiveFloat();
    // A speed of 0 skips the division; ApplyValue then jumps straight to the goal.
    if (std::fabs(d) >= 1e-20)
    {
        // Speed is the time in seconds for the whole range: 96 samples at 48000 Hz with 0.2 s
        // allow a step of 0.01. The step is limited to the distance left, so from 0.496 to 0.5 it
        // moves only 0.004 and does not overshoot.
        const double step = double(n) / (d * sampleRate);
        currentValue += std::min(std::max(target - currentValue, -step), step);
    }
    ApplyValue(false);
    // The Value parameter's listeners (an open editor) follow the glide; the
    // refresh reaches them on the main thread.
    if (plugin_ && valueAdapter)
        plugin_->NeedUpdateEditor(valueAdapter);
}

// Keeps bank indexes within the array whatever bankCount holds, with at least one bank.
int32_t YMultiParameter::UsedBankCount() const noexcept
{
    return std::clamp(bankCount, 1, YMultiParameterParameter::kMaxBanks);
}

double YMultiParameter::BankValue(const YMultiParameterParameter& entry, double p) const noexcept
{
    // Never beyond the last bank in use.
    const int32_t last = UsedBankCount() - 1;
    // With 4 banks p = 0.5 gives b = 1.5: interpolation takes half of bank 1 and half of bank 2,
    // while without it b is rounded up to bank 2. At p = 1, b is 3 and the neighbour index is held
    // at 3, so nothing past the last bank is read.
    const double b = std::clamp(p, 0.0, 1.0) * double(last);
    const int32_t i = std::clamp(int32_t(b), 0, last);
    if (!entry.interpolate)
        return entry.banks[size_t(std::clamp(int32_t(std::floor(b + 0.5)), 0, last))];
    const double f = b - double(i);
    return entry.banks[size_t(i)] * (1.0 - f) + entry.banks[size_t(std::min(i + 1, last))] * f;
}

void YMultiParameter::ApplyValue(bool notify)
{
    // applying_ stops a target write that leads back to this multiparameter from starting a second
    // pass inside the first.
    if (learning_ || held || applying_)
        return;
    // Writing targets may reach handlers that need the processing lock: a
    // caller outside a block takes it first (nothing inside a block).
    YSettingsChange access(plugin_);
    applying_ = true;
    double p;
    if (mode == YMultiParameterMode::Normal || mode == YMultiParameterMode::Banks)
    {
        const double target = valueRecord.GetEffectiveFloat();
        // Jumps to the goal when it is within 1e-10 or the speed is 0; otherwise the present point
        // of the glide is written and the movement goes on.
        if (std::fabs(currentValue - target) < 1e-10 || std::fabs(speed.GetEffectiveFloat()) < 1e-20)
            currentValue = target;
        p = currentValue;
    }
    else
        p = position;
    {
        YBlockAwareLock guard(GetTargetLock());
        if (!guard.IsHeld())
        {
            applying_ = false; // the targets keep their values until the next piece
            return;
        }
        // Banks take each entry's value from its own bank row; Value, MaxValue, Range and the
        // shape play no part.
        if (mode == YMultiParameterMode::Banks)
        {
            for (const auto& entry : targets_)
                if (entry->enabled && entry->parameterIndex >= 0 && plugin_)
                    entry->WriteTarget(*plugin_, BankValue(*entry, p));
        }
        else
        {
            SyncTargetParameters();
            YMultiParameterParameter& first = First();
            for (const auto& entry : targets_)
                if (entry->enabled && entry->parameterIndex >= 0 && plugin_)
                    entry->WriteTarget(*plugin_, entry->ComputeValue(first, 2.0 * p - 1.0));
        }
    }
    // Sent after the target lock has been released, but with applying_ still set, so that a
    // listener calling back does not start another pass.
    if (notify && valueAdapter)
        valueAdapter->SendAllAutomation();
    applying_ = false;
}

// --- The position as text -----------------------------------------------------------

double YMultiParameter::PositionToTargetValue(double p)
{
    // In Banks mode the position itself comes back, so callers needing the target's value there
    // use BankValue instead.
    if (mode == YMultiParameterMode::Banks)
        return p;
    YMultiParameterParameter& first = First();
    // The entry is passed as its own first, so UseFirstRange has no effect on it.
    return first.ComputeValue(first, 2.0 * p - 1.0);
}

double YMultiParameter::FindPositionForValue(double t, double tolerance, double low, double high)
{
    double c = PositionToTargetValue(low);
    while (std::fabs(c - t) > tolerance && low < high - 1e-20)
    {
        const double g = (low + high) / 2.0;
        const double d = PositionToTargetValue(g);
        // c is the value at low. When c and d lie on the same side of t, the crossing is in the
        // upper half, so low moves up; otherwise high comes down. This holds for rising and
        // falling mappings alike: with a rising line and t = 0.3, the middle 0.5 lies above and
        // becomes high, then 0.25 lies below and becomes low.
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

YString YMultiParameter::GetValueText()
{
    return PositionToText(valueRecord.GetEffectiveFloat());
}

YString YMultiParameter::PositionToText(double p)
{
    if (valueMode == YMultiParameterValueMode::ByFirstParameter)
    {
        if (!plugin_)
            return YString();
        // What the first target receives at that position.
        const YMultiParameterParameter& first = First();
        const double t = mode == YMultiParameterMode::Banks ? BankValue(first, p) : PositionToTargetValue(p);
        return plugin_->GetParameterValueNameFrom01(first.parameterIndex, t);
    }
    if (valueMode != YMultiParameterValueMode::Percents)
        return YString();
    // Bank positions are shown counted from 1: with 4 banks p = 0.5 reads 2.5.
    if (mode == YMultiParameterMode::Banks)
        return YString::FromDouble(p * double(UsedBankCount() - 1) + 1.0, 2);
    return FormatPercent(p);
}

// Turns a text into a position in r without changing the multiparameter. r may lie outside 0..1,
// so callers clamp it; the result tells them whether to use r and whether the previous value
// follows.
YMultiParameter::TextResult YMultiParameter::ParsePosition(const YString& text, double& r)
{
    const bool banks = mode == YMultiParameterMode::Banks;
    if (banks && valueMode != YMultiParameterValueMode::Percents)
    {
        if (!plugin_)
            return TextResult::Ignored;
        const YMultiParameterParameter& first = First();
        const double t = plugin_->ParseParameterValueName(first.parameterIndex, text);
        const int32_t count = UsedBankCount();
        for (int32_t i = 0; i + 1 < count; ++i)
        {
            const double a = first.banks[size_t(i)];
            const double b = first.banks[size_t(i + 1)];
            // The first pair of neighbouring banks that encloses t wins. With banks 0.2, 0.6 and
            // 0.4 and t = 0.5, the first pair gives w = 0.75 and, divided by 2 steps, r = 0.375,
            // although the second pair would fit too.
            if (t >= std::min(a, b) - 1e-20 && t <= std::max(a, b) + 1e-20)
            {
                // Two equal banks would divide by zero, so the position of the first is taken.
                const double w = std::fabs(b - a) < 1e-20 ? 0.0 : (t - a) / (b - a);
                r = (double(i) + w) / double(count - 1);
                return std::isfinite(r) ? TextResult::PositionAndRamp : TextResult::Ignored;
            }
        }
        // No pair encloses the value, or there is only one bank: the position stays, but
        // SetValueFromText still applies it.
        return TextResult::Unchanged;
    }
    if (banks)
    {
        const int32_t count = UsedBankCount();
        // Reverses PositionToText: with 4 banks the text 2.5 gives 0.5. A single bank has only
        // position 0, and dividing by count - 1 would fail.
        r = count > 1 ? (YString::ToDouble(text) - 1.0) / double(count - 1) : 0.0;
        return std::isfinite(r) ? TextResult::PositionAndRamp : TextResult::Ignored;
    }
    if (valueMode == YMultiParameterValueMode::ByFirstParameter)
    {
        if (!plugin_)
            return TextResult::Ignored;
        const double t = plugin_->ParseParameterValueName(First().parameterIndex, text);
        r = FindPositionForValue(t, 1e-10, 0.0, 1.0);
        // The search returns a position even if none gives t, so its value is compared with t once
        // more and a miss is ignored.
        if (!(std::fabs(t - PositionToTargetValue(r)) < 1e-8))
            return TextResult::Ignored;
        return TextResult::PositionAndRamp;
    }
    if (valueMode == YMultiParameterValueMode::Percents)
    {
        // The text 45 gives 0.45, with or without a later clamp; 250 gives 2.5, which the callers
        // bring down to 1.
        r = YString::ToDouble(text) * 0.01;
        return std::isfinite(r) ? TextResult::Position : TextResult::Ignored;
    }
    return TextResult::Ignored;
}

void YMultiParameter::SetValueFromText(const YString& text)
{
    double r = 0.0;
    const TextResult result = ParsePosition(text, r);
    if (result == TextResult::Ignored)
        return;
    if (result != TextResult::Unchanged)
    {
        valueRecord.SetFloatValue(std::clamp(r, 0.0, 1.0));
        // Only with PositionAndRamp does the previous value follow; a percent entry leaves it as
        // it was.
        if (result == TextResult::PositionAndRamp)
            valueRecord.SetPreviousValue(valueRecord.GetFloatValue());
    }
    ApplyValue(true);
}

// Works both ways: an empty text asks for the record's value as text, any other text is read into
// the record and the result stays empty. A record whose owner is no multiparameter is shown as a
// percentage and ignores text.
YString& YMultiParameter::PositionText(YString& result, YPluginParameterInfo& record, const YString& text)
{
    auto* self = dynamic_cast<YMultiParameter*>(record.textOwner);
    if (text.IsEmpty())
    {
        result = self ? self->PositionToText(record.GetFloatValue()) : FormatPercent(record.GetFloatValue());
        return result;
    }
    result = YString();
    if (!self)
        return result;
    // Compared by address, since a copy carries the same textOwner; only the live record may move
    // the targets and send automation.
    if (&record == &self->valueRecord)
    {
        self->SetValueFromText(text);
        return result;
    }
    // A copy of the record (a host asking what a text means): the position
    // only, nothing applied.
    double r = 0.0;
    const TextResult parsed = self->ParsePosition(text, r);
    if (parsed == TextResult::Position || parsed == TextResult::PositionAndRamp)
    {
        record.SetFloatValue(std::clamp(r, 0.0, 1.0));
        record.SetPreviousValue(record.GetFloatValue());
    }
    return result;
}

// Returns the index of the controller item for the parameter, or -1 without an adapter or
// controller items. When every item is taken it throws, and ExecuteMenu turns that into a message.
int32_t YMultiParameter::AttachMIDIController(const YString& parameterName)
{
    if (!adapter_ || adapter_->GetControllerItemCount() == 0)
        return -1;
    const int32_t count = adapter_->GetControllerItemCount();
    if (!adapter_->AreControllersEnabled())
    {
        adapter_->SetControllersEnabled(true);
        // The controllers were off as a whole, so their items are switched off too; otherwise
        // turning the section on would bring old assignments to life.
        for (int32_t i = 0; i < count; ++i)
            adapter_->GetControllerItem(i).enabled.SetBoolValue(0);
    }
    for (int32_t i = 0; i < count; ++i)
        if (adapter_->GetControllerItem(i).targetName.Equals(parameterName))
            return i;
    for (int32_t i = 0; i < count; ++i)
    {
        YMIDIControllerItem& item = adapter_->GetControllerItem(i);
        if (item.IsEnabled())
            continue;
        item.targetName = parameterName;
        // A copy is looked up, because the name matching may rewrite the string it is given; the
        // item keeps the name as passed in.
        YString lookup(parameterName);
        item.targetIndex = adapter_->FindParameterByName(lookup);
        SetBoth(item.value, 0.0);
        SetBoth(item.maxValue, 1.0);
        item.channel = 0;
        item.controller = 1;
        item.invert.SetBoolValue(0);
        item.rangeMode = 4;
        item.enabled.SetBoolValue(1);
        return i;
    }
    YThrowTranslated("Sorry, all controllers are already in use.");
}

std::vector<YMultiParameterMenuItem> YMultiParameter::BuildMenu() const
{
    std::vector<YMultiParameterMenuItem> items;
    if (adapter_ && adapter_->GetControllerItemCount() > 0)
        items.push_back({YTranslate("Attach MIDI controller"),
                         YTranslate("Opens MIDI settings, selects a free parameter and activates MIDI learn.<p>Click "
                                    "this and then move the MIDI controller you want to assign."),
                         YString("midi"), kAttachMIDIController, true, false});
    items.push_back({YTranslate("Lock"),
                     YTranslate("Avoids the multiparameter settings from being displayed.<p>This setting is not stored "
                                "and is shared between all multiparameters."),
                     YString(IsMultiParameterLockOn() ? "lock" : "unlock"), kToggleLock, true, false});
    items.push_back({YString(), YString(), YString(), 0, true, true});
    const int32_t count = adapter_ ? adapter_->GetMultiParameterCount() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        YString text = YTranslate("Reorder -> Multiparameter ");
        text.Append(YString::FromInteger(i + 1));
        const YString otherName = adapter_->GetMultiParameter(i).GetName();
        if (!otherName.IsEmpty())
        {
            text.AppendText(" ( ");
            text.Append(otherName);
            text.AppendText(" )");
        }
        // The target place is coded into the command as kReorderFirst + i, which ExecuteMenu takes
        // apart again. The entry for this multiparameter's own place is disabled.
        items.push_back({text, YString(), YString("rotate"), kReorderFirst + i, i != index_, false});
    }
    return items;
}

// Returns an empty string on success or for an unknown command, and otherwise a message for the
// user.
YString YMultiParameter::ExecuteMenu(int32_t command)
{
    if (command == kToggleLock)
    {
        g_settingsLocked.store(!IsMultiParameterLockOn(), std::memory_order_relaxed);
        return YString();
    }
    if (command == kAttachMIDIController)
    {
        // Parameter names count from 1, so index 2 becomes Multiparameter 3.
        YString target("Multiparameter ");
        target.Append(YString::FromInteger(index_ + 1));
        try
        {
            AttachMIDIController(target);
        }
        catch (const YException& error)
        {
            return error.GetMessage();
        }
        return YString();
    }
    if (command < kReorderFirst || !adapter_)
        return YString();
    // Reorder: the settings move, the objects keep their places.
    const int32_t count = adapter_->GetMultiParameterCount();
    // All settings are stored before any is loaded, since a load overwrites settings that another
    // place still needs.
    std::vector<std::unique_ptr<YXMLItem>> items;
    for (int32_t i = 0; i < count; ++i)
    {
        items.push_back(std::make_unique<YXMLItem>(YString("MultiParameter")));
        adapter_->GetMultiParameter(i).StoreSettings(YStoreContext{true, items.back().get()});
    }
    const int32_t from = std::clamp(index_, 0, count - 1);
    const int32_t to = std::clamp(command - kReorderFirst, 0, count - 1);
    auto moved = std::move(items[size_t(from)]);
    items.erase(items.begin() + from);
    // Inserted after the removal, so to is the final place: moving the first of A B C D to place 2
    // leaves B C D and then gives B C A D.
    items.insert(items.begin() + to, std::move(moved));
    for (int32_t i = 0; i < count; ++i)
        adapter_->GetMultiParameter(i).StoreSettings(YStoreContext{false, items[size_t(i)].get()});
    return YString();
}

void YMultiParameter::StoreEntry(YMultiParameterParameter& entry, const YStoreContext& context)
{
    // A multiparameter's target keeps no backup value.
    entry.StoreAssignment(context, plugin_);
    // Bank values exist in the document only in Banks mode; in other modes a load leaves the
    // entry's banks alone. Mode and bankCount have to be settled before this runs.
    if (mode != YMultiParameterMode::Banks)
        return;
    ExchangeFlag(context, "Interpolate", entry.interpolate, true, kUnlessDefault, kDefault);
    const int32_t banks = UsedBankCount();
    if (context.IsStoring())
    {
        SetPackedFloats(*context.item, entry.banks.data(), banks);
        return;
    }
    std::array<float, YMultiParameterParameter::kMaxBanks> loaded;
    // Any place the read does not fill holds 0.5. If it fails as a whole, the entry keeps its
    // banks.
    loaded.fill(0.5f);
    if (GetPackedFloats(*context.item, loaded.data(), banks))
        for (int32_t i = 0; i < banks; ++i)
            entry.banks[size_t(i)] =
                std::isfinite(loaded[size_t(i)]) ? std::clamp(loaded[size_t(i)], 0.0f, 1.0f) : 0.5f;
}

// Stores or loads everything with the same calls, through local copies that are checked before
// they reach the records. The order matters: the mode decides whether a bank count is exchanged,
// and both decide how the entries read their banks.
void YMultiParameter::StoreSettings(const YStoreContext& context)
{
    StoreTextAttribute(context, "Name", name, YString());
    bool enabled = enabledRecord.GetBoolValue() != 0;
    ExchangeFlag(context, "Enabled", enabled, false, kUnlessDefault, kDefault);
    StoreTextAttribute(context, "Group", group, YString());
    // "GUISize" is a flag written only as "0"; older documents hold it as a
    // number, which reads as on unless it is 0.
    bool large = guiSize != 0;
    ExchangeFlag(context, "GUISize", large, true, kUnlessDefault, kDefault);
    bool sameRow = guiSameRow != 0;
    ExchangeFlag(context, "GUISameRow", sameRow, false, kUnlessDefault, kDefault);
    int32_t modeIndex = int32_t(mode);
    int32_t valueModeIndex = int32_t(valueMode);
    ExchangeName(context, "Mode", modeIndex, MultiParameterModeNames(), 0, YWriteRule::Always, 0, kDefault);
    ExchangeName(context, "ValueMode", valueModeIndex, ValueModeNames(), 0, YWriteRule::Always, 0, kDefault);
    double switchSeconds = switchTime.GetFloatValue();
    double speedSeconds = speed.GetFloatValue();
    double value = valueRecord.GetFloatValue();
    double defaultValue = valueRecord.asFloat.defaultValue;
    ExchangeDouble(context, "SwitchTime", switchSeconds, 1.0, kUnlessDefault, kDefault);
    ExchangeDouble(context, "Speed", speedSeconds, 0.2, kUnlessDefault, kDefault);
    // "Value" is always written; a document without it leaves the position.
    ExchangeDouble(context, "Value", value, 0.5, YWriteRule::Always, YMissingRule::KeepsValue);
    ExchangeDouble(context, "DefaultValue", defaultValue, 0.5, kUnlessDefault, kDefault);
    StoreCurrentPresetID(currentPresetName, currentPresetID, context);
    if (context.IsLoading())
    {
        enabledRecord.SetBoolValue(enabled ? 1 : 0);
        guiSize = large ? 1 : 0;
        guiSameRow = sameRow ? 1 : 0;
        // An index outside the known modes is brought to the nearest one before the cast.
        mode = YMultiParameterMode(std::clamp(modeIndex, 0, 3));
        valueMode = YMultiParameterValueMode(std::clamp(valueModeIndex, 0, 1));
        // Finite numbers are clamped to the record's range and others replaced by the default: a
        // switch time of 100 becomes 60, NaN becomes 1.
        SetBoth(switchTime, std::isfinite(switchSeconds) ? std::clamp(switchSeconds, 0.0, 60.0) : 1.0);
        SetBoth(speed, std::isfinite(speedSeconds) ? std::clamp(speedSeconds, 0.0, 10.0) : 0.2);
        value = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.5;
        SetBoth(valueRecord, value);
        valueRecord.asFloat.defaultValue = std::isfinite(defaultValue) ? std::clamp(defaultValue, 0.0, 1.0) : 0.5;
    }
    if (mode == YMultiParameterMode::Banks)
    {
        ExchangeInteger(context, "BankCount", bankCount, 4, kUnlessDefault, kDefault);
        // The count is limited before the entries are loaded, as it sets how many bank values each
        // reads.
        if (context.IsLoading())
            bankCount = std::clamp(bankCount, 1, YMultiParameterParameter::kMaxBanks);
    }
    StoreParameters(context);
    if (context.IsLoading())
    {
        moving = false;
        // The position is set at the end that matches Value, 0.7 giving 1 and 0.3 giving 0, so
        // that a switch's next check finds no mismatch and a load starts no run.
        position = valueRecord.GetFloatValue() >= 0.5 ? 1.0 : 0.0;
        ClearLearning();
    }
}
