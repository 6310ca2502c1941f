/*
 * Picks the note events that should restart something and keeps the filter's settings as
 * attributes of an XML item. ProcessNote puts each event through Passes and hands the ones that
 * pass to OnMIDIReset, on the same call. Store works on the same settings in either direction,
 * with one small helper per value type. The first-note and last-note options read
 * event.channelCount as the number of notes held once the event itself has been counted.
 */
#include "framework/dsp/YMIDIResetProcessor.h"

#include <cmath>

#include "framework/dsp/YDspMath.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"

namespace
{
void StoreBool(YXMLItem& item, const char* key, bool value, bool defaultValue)
{
    if (value != defaultValue)
        item.SetAttribute(key, value ? "1" : "0");
    else
        item.RemoveAttribute(key);
}

void StoreInteger(YXMLItem& item, const char* key, int32_t value, int32_t defaultValue)
{
    if (value != defaultValue)
        SetAttributeInteger(item, key, value);
    else
        item.RemoveAttribute(key);
}

void StoreDouble(YXMLItem& item, const char* key, double value, double defaultValue)
{
    // A difference below kEpsilon counts as the default, so rounding alone creates no attribute.
    // NaN fails the comparison too and removes the key.
    if (std::fabs(value - defaultValue) >= kEpsilon)
        SetAttributeDouble(item, key, value);
    else
        item.RemoveAttribute(key);
}

bool LoadBool(YXMLItem& item, const char* key, bool defaultValue)
{
    if (!item.HasAttribute(key))
        return defaultValue;
    // Any nonzero integer reads as true, not just the "1" that StoreBool writes.
    return YString::ToInteger(item.GetAttributeWithDefault(key, YString())) != 0;
}

int32_t LoadInteger(YXMLItem& item, const char* key, int32_t defaultValue, int32_t minimum, int32_t maximum)
{
    if (!item.HasAttribute(key))
        return defaultValue;
    const int64_t value = YString::ToInteger(item.GetAttributeWithDefault(key, YString()));
    // Clamped in 64 bits before the cast, so an oversized number lands on the limit instead of
    // wrapping: 4294967297 for a channel gives 16, not 1.
    return int32_t(value < minimum ? minimum : (value > maximum ? maximum : value));
}

// Fractions are held to 0..1; a text that is no number reads as 0.
double LoadFraction(YXMLItem& item, const char* key, double defaultValue)
{
    if (!item.HasAttribute(key))
        return defaultValue;
    const double value = YString::ToDouble(item.GetAttributeWithDefault(key, YString()));
    return value >= 0.0 ? (value > 1.0 ? 1.0 : value) : 0.0;
}
} // namespace

YMIDIResetProcessor::YMIDIResetProcessor()
{
    SetName("MIDI reset - (Re)Trigger");
}

bool YMIDIResetProcessor::Passes(const YMIDINoteEvent& event) const noexcept
{
    const Settings& s = settings_;
    if (!s.enabled)
        return false;
    if (event.kind != YMIDINoteEvent::Kind::NoteOff)
    {
        // The new note is already in the count: the first held note arrives with 1 and passes, a
        // second arrives with 2 and is dropped.
        if (!s.noteOn || (s.noteOnOnlyFirst && event.channelCount > 1))
            return false;
    }
    else if (!s.noteOff || (s.noteOffOnlyLast && event.channelCount != 0))
        return false;
    // Both ends are inclusive; a minimum above the maximum lets no note through.
    if (event.note < s.minNote || event.note > s.maxNote)
        return false;
    // The setting counts from 1 and the event from 0, so setting 10 matches event channel 9. Event
    // channel 16 passes only with setting 0, since loading stops at 16.
    if (s.channel != 0 && s.channel != event.channel + 1)
        return false;
    // Widened by kEpsilon at both ends so that a velocity meant to equal a limit is not lost to
    // rounding.
    return s.minVelocity - kEpsilon <= event.velocity && event.velocity - kEpsilon <= s.maxVelocity;
}

void YMIDIResetProcessor::ProcessNote(YMIDINoteEvent& event)
{
    if (Passes(event))
        OnMIDIReset(event);
}

void YMIDIResetProcessor::Store(const YStoreContext& context)
{
    if (!context.item)
        return;
    YXMLItem& item = *context.item;
    // The member initialisers of Settings decide both which keys are left out and what a missing
    // key means. Changing one therefore changes how items already stored without that key load.
    const Settings defaults;
    Settings& s = settings_;
    if (context.IsStoring())
    {
        StoreBool(item, "Enabled", s.enabled, defaults.enabled);
        StoreBool(item, "NoteOn", s.noteOn, defaults.noteOn);
        StoreBool(item, "NoteOnOnlyFirst", s.noteOnOnlyFirst, defaults.noteOnOnlyFirst);
        StoreBool(item, "NoteOff", s.noteOff, defaults.noteOff);
        StoreBool(item, "NoteOffOnlyLast", s.noteOffOnlyLast, defaults.noteOffOnlyLast);
        StoreDouble(item, "MinVelocity", s.minVelocity, defaults.minVelocity);
        StoreDouble(item, "MaxVelocity", s.maxVelocity, defaults.maxVelocity);
        StoreInteger(item, "Channel", s.channel, defaults.channel);
        StoreInteger(item, "MinNote", s.minNote, defaults.minNote);
        StoreInteger(item, "MaxNote", s.maxNote, defaults.maxNote);
        StoreDouble(item, "Phase", s.phase, defaults.phase);
        return;
    }
    // Read into a copy so that a failure leaves the settings as they were.
    Settings loaded;
    loaded.enabled = LoadBool(item, "Enabled", defaults.enabled);
    loaded.noteOn = LoadBool(item, "NoteOn", defaults.noteOn);
    loaded.noteOnOnlyFirst = LoadBool(item, "NoteOnOnlyFirst", defaults.noteOnOnlyFirst);
    loaded.noteOff = LoadBool(item, "NoteOff", defaults.noteOff);
    loaded.noteOffOnlyLast = LoadBool(item, "NoteOffOnlyLast", defaults.noteOffOnlyLast);
    loaded.minVelocity = LoadFraction(item, "MinVelocity", defaults.minVelocity);
    loaded.maxVelocity = LoadFraction(item, "MaxVelocity", defaults.maxVelocity);
    loaded.channel = LoadInteger(item, "Channel", defaults.channel, 0, 16);
    loaded.minNote = LoadInteger(item, "MinNote", defaults.minNote, 0, 127);
    loaded.maxNote = LoadInteger(item, "MaxNote", defaults.maxNote, 0, 127);
    loaded.phase = LoadFraction(item, "Phase", defaults.phase);
    s = loaded;
}
