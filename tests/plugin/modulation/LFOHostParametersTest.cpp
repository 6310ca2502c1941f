// The real modulators as the host sees them: their records published as
// parameters, and the adapter's switching, randomising, preset and target
// upkeep reaching the modulator itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/YRandomState.h"
#include "framework/platform/YStoreContext.h"
#include "plugin/adapter/ParameterADSR.h"
#include "plugin/adapter/ParameterBaseCustom.h"
#include "plugin/adapter/ParameterSignalGenerator.h"
#include "plugin/adapter/YModulationLocks.h"
#include "tests/plugin/modulation/ModulationTestSupport.h"

namespace
{
using Names = std::vector<std::pair<std::string, int32_t>>;

// The host parameters of the shape's four groups and of the envelope's ADSR,
// each with its object's order key.
Names ShapeNames()
{
    // Yields 72 entries: four with key 5, then 32 step values, 32 step shapes and four
    // transformations with key 78. All the values precede the shapes, and the order matters
    // because the comparison below is positional.
    Names names = {{"Shape", 5}, {"Custom morph", 5}, {"Step sequencer", 5}, {"Smoothness", 5}};
    for (const char* step : {"Value ", "Shape "})
        for (int s = 1; s <= 32; ++s)
            names.emplace_back(step + std::to_string(s), 78);
    for (const char* name : {"Phase", "Skew", "Full skew", "Halve"})
        names.emplace_back(name, 78);
    return names;
}
Names EnvelopeNames()
{
    Names names;
    for (const char* name : {"Delay", "Attack", "Hold", "Decay", "Release", "Sustain", "Smoothing", "Attack shape",
                             "Decay shape", "Release shape", "Reserved"})
        names.emplace_back(name, 5);
    return names;
}

// Each published parameter's name and order key, in the order the modulator
// lists them.
const Names& PublishedTable()
{
    // Built once, on the first call, then shared by reference. The pieces are joined in listing
    // order, not key order; the test that uses the table sorts a copy. They come to 140 entries:
    // 17, the shape's 72, 21, the envelope's 11 and 19.
    static const Names table = []
    {
        Names names = {
            {"Enabled", 0},
            {"Value", 0},
            {"MaxValue", 3},
            {"Range", 0},
            {"Parameter 2 Value", 71},
            {"Parameter 2 MaxValue", 71},
            {"Parameter 2 Range", 71},
            {"Parameter 3 Value", 71},
            {"Parameter 3 MaxValue", 71},
            {"Parameter 3 Range", 71},
            {"Parameter 4 Value", 71},
            {"Parameter 4 MaxValue", 71},
            {"Parameter 4 Range", 71},
            {"Frequency", 0},
            {"Length", 75},
            {"Type", 75},
            {"Phase", 75},
        };
        const Names shape = ShapeNames();
        names.insert(names.end(), shape.begin(), shape.end());
        const Names middle = {
            {"Side-chain", 61},
            {"Automated value", 76},
            {"Follower - LFO modulation", 10},
            {"Follower - Attack", 5},
            {"Follower - Release", 5},
            {"Follower - Hold", 62},
            {"Follower - RMS length", 62},
            {"Follower - Phase", 5},
            {"Follower - Interval size", 5},
            {"Follower - Threshold", 5},
            {"Follower - Level min", 9},
            {"Follower - Level max", 9},
            {"Follower - Bandpass min", 6},
            {"Follower - Bandpass max", 6},
            {"Follower - Bandpass Q", 6},
            {"Envelope - LFO modulation", 10},
            {"Envelope - Threshold on", 5},
            {"Envelope - Threshold off", 5},
            {"Envelope - RMS length", 5},
            {"Envelope - Phase", 5},
            {"Envelope - Interval size", 5},
        };
        names.insert(names.end(), middle.begin(), middle.end());
        const Names envelope = EnvelopeNames();
        names.insert(names.end(), envelope.begin(), envelope.end());
        const Names last = {
            {"Randomizer - LFO modulation", 10},
            {"Randomizer - Speed", 10},
            {"Randomizer - Smoothness", 10},
            {"Randomizer - Phase", 10},
            {"Randomizer - Interval size", 10},
            {"Pitch - LFO modulation", 50},
            {"Pitch - Shift octaves", 50},
            {"Pitch - Shift semitones", 50},
            {"Pitch - Shift cents", 50},
            {"Pitch - Min frequency", 50},
            {"Pitch - Max frequency", 50},
            {"Pitch - Min recognized frequency", 54},
            {"Pitch - Max recognized frequency", 54},
            {"Pitch - Stabilization", 55},
            {"Pitch - Speed", 74},
            {"Pitch - Threshold", 51},
            {"Pitch - Detection accuracy", 51},
            {"Pitch - Auto-tune speed", 50},
            {"Pitch - Auto-tune depth", 50},
        };
        names.insert(names.end(), last.begin(), last.end());
        return names;
    }();
    return table;
}

// Turns a modulator number and a name into a host index, and a host index back into the record
// behind it, so a test can write through the host and then look at the modulator itself.
class LFOHostParameters : public ModulationTest
{
protected:
    // Modulators count from 0 in code but from 1 in identifiers: k = 2 gives "LFO 3 - ".
    std::string Prefix(int32_t k) const { return "LFO " + std::to_string(k + 1) + " - "; }

    // The host index of modulator k's parameter with the given record name.
    int32_t HostIndex(int32_t k, const std::string& name)
    {
        // Parameters of the shape and envelope objects need their longer names here, such as "Skew
        // - Transformations - Skew", because the lookup goes by the full identifier.
        return plugin->FindParameterByID(YString::FromUTF8Text((Prefix(k) + name).c_str()));
    }

    // The record behind a host parameter of the adapter's own.
    YPluginParameterInfo* RecordAt(int32_t index)
    {
        int32_t valueIndex = 0;
        // The cast gives null for an adapter of another class, and the caller then gets null
        // instead of a record.
        auto* object = dynamic_cast<ParameterBaseCustom*>(plugin->FindAutomationAdapter(index, valueIndex));
        return object ? &object->Record() : nullptr;
    }

    // Points the modulator's first target at the parameter with the given
    // identifier, switched on.
    void Aim(YLFO& lfo, const char* id)
    {
        lfo.First().SetTarget(*plugin, Index(id));
        lfo.First().enabled = true;
    }
};

TEST_F(LFOHostParameters, TheHostSeesEveryModulatorsParametersInOrderKeyOrder)
{
    const auto& table = PublishedTable();
    std::vector<std::pair<std::string, int32_t>> expected(table);
    // The sort must be stable, since many entries share a key and keep their listing order within
    // it. Value and Range, both with key 0, stay in that order, while MaxValue, listed between
    // them with key 3, moves behind every entry with key 0.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });

    ASSERT_EQ(plugin->GetModulatorCount(), 4);
    for (int32_t k = 0; k < plugin->GetModulatorCount(); ++k)
    {
        std::vector<std::pair<std::string, int32_t>> seen;
        std::vector<int32_t> indices;
        for (int32_t i = 0; i < plugin->GetParameterCount(); ++i)
        {
            const std::string id = plugin->GetParameterID(i).ToStdString();
            // The prefix ends in " - ", so one modulator's number can't match the beginning of a
            // longer one.
            if (id.compare(0, Prefix(k).size(), Prefix(k)) != 0)
                continue;
            int32_t valueIndex = 0;
            const YAutomationAdapter* object = plugin->FindAutomationAdapter(i, valueIndex);
            ASSERT_NE(object, nullptr);
            seen.emplace_back(plugin->GetParameterName(i).ToStdString(), object->GetOrderKey());
            indices.push_back(i);
        }
        EXPECT_EQ(seen, expected) << "modulator " << k + 1;

        // Each one is the modulator's own record.
        YLFO& lfo = Modulator(k);
        // These checks compare addresses, not values: the host has to work on the modulator's own
        // records, as a copy with equal contents would leave the modulator unmoved.
        EXPECT_EQ(RecordAt(HostIndex(k, "Enabled")), &lfo.enabledRecord);
        EXPECT_EQ(RecordAt(HostIndex(k, "Value")), &lfo.First().value);
        // Target indices count from 0 and the first target's parameters carry no number, so index
        // 2 is "Parameter 3".
        EXPECT_EQ(RecordAt(HostIndex(k, "Parameter 3 Range")), &lfo.GetTargetRecord(2, YLFO::kRange));
        EXPECT_EQ(RecordAt(HostIndex(k, "Length")), &lfo.hostSync.ownLength);
        EXPECT_EQ(RecordAt(HostIndex(k, "Pitch - Shift octaves")), &lfo.pitch.shiftOctaves);
        // The modulator writes its automated value through its parameter object.
        int32_t valueIndex = 0;
        EXPECT_EQ(lfo.automationAdapter, plugin->FindAutomationAdapter(HostIndex(k, "Automated value"), valueIndex));

        // The shape's groups work on the modulator's generator and the
        // envelope on its ADSR, each in the editor slot the modulator keeps;
        // the modulator keeps the objects too.
        const std::vector<YAutomationAdapter*>& specials = lfo.GetSpecialParameters();
        // Four shape groups come first and the envelope last; the indices used below rely on that
        // order.
        ASSERT_EQ(specials.size(), 5u);
        for (size_t g = 0; g < 4; ++g)
        {
            auto* group = dynamic_cast<ParameterSpecialBaseCustomSignalGenerator*>(specials[g]);
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(&group->GetObject(), &lfo.shape);
            EXPECT_EQ(group->GetObjectName(), YString("Shape"));
            EXPECT_EQ(group->Signals().GetTagIndex(), k);
            EXPECT_EQ(group->GetEditor(), nullptr);
        }
        auto* envelope = dynamic_cast<ParameterSpecialBaseCustomADSR*>(specials[4]);
        ASSERT_NE(envelope, nullptr);
        EXPECT_EQ(&envelope->GetObject(), &lfo.adsr);
        EXPECT_EQ(envelope->GetObjectName(), YString("Envelope"));
        // The lookup also fills in valueIndex, the position within the object: Attack follows
        // Delay in the envelope's list, so it is 1.
        EXPECT_EQ(plugin->FindAutomationAdapter(HostIndex(k, "Attack - Attack"), valueIndex), specials[4]);
        EXPECT_EQ(valueIndex, 1);
    }
    // Four modulators with the effect's four records and the adapter's other
    // lists: the counts add up.
    EXPECT_EQ(plugin->GetParameterCount(), 4 + 4 * int32_t(table.size()) + 4 * 15 + 32 * 5 + 32 * 3 + 2);
}

TEST_F(LFOHostParameters, HostWritesReachTheModulatorsShapeAndEnvelope)
{
    YLFO& lfo = Modulator(2);
    // One point of the drawn waveform, kept to tell later whether the table was drawn again.
    const float before = lfo.shape.GetTable()[1000];
    // Host values are normalised, and each record maps them to its own scale: 0.5 becomes shape
    // 7.5 and step type 18, and 0.75 becomes a skew of 0.5. Step names count from 1, so "Value 3"
    // lands in StepValues[2] and "Shape 4" in StepTypes[3].
    plugin->SetParameter(HostIndex(2, "Shape - Shape"), false, 0.5);
    plugin->SetParameter(HostIndex(2, "Value 3 - Step sequencer - Value 3"), false, 1.0);
    plugin->SetParameter(HostIndex(2, "Shape 4 - Step sequencer - Shape 4"), false, 0.5);
    plugin->SetParameter(HostIndex(2, "Skew - Transformations - Skew"), false, 0.75);
    EXPECT_DOUBLE_EQ(lfo.shape.Shape, 7.5);
    EXPECT_FLOAT_EQ(lfo.shape.StepValues[2], 1.0f);
    EXPECT_EQ(lfo.shape.StepTypes[3], 18);
    EXPECT_DOUBLE_EQ(lfo.shape.Skew, 0.5);
    EXPECT_DOUBLE_EQ(Modulator(1).shape.Shape, Modulator(0).shape.Shape); // the others keep theirs
    EXPECT_DOUBLE_EQ(plugin->GetParameter(HostIndex(2, "Shape - Shape")), 0.5);

    // The new table is drawn on the audio thread, at the modulator's next piece.
    lfo.ProcessModulatorBlock(YMIDIState{}, nullptr, 32, 0);
    EXPECT_NE(lfo.shape.GetTable()[1000], before);

    // The ADSR's settings take effect at once.
    const double attackEnd = lfo.adsr.GetAttackEnd();
    plugin->SetParameter(HostIndex(2, "Attack - Attack"), false, 0.5);
    // The host's 0.5 and the envelope's 0.625 are one setting on two scales, so reading the
    // parameter back has to undo the mapping and give 0.5 again.
    EXPECT_DOUBLE_EQ(lfo.adsr.Attack, 0.625);
    EXPECT_NE(lfo.adsr.GetAttackEnd(), attackEnd);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(HostIndex(2, "Attack - Attack")), 0.5);
}

TEST_F(LFOHostParameters, MovingAParameterThroughTheHostMovesTheRealModulator)
{
    YLFO& lfo = Modulator(1);
    plugin->SetParameter(HostIndex(1, "Frequency"), false, 0.5);
    // The range runs from 0.001 to 1, so the midpoint is 0.5005 rather than 0.5.
    EXPECT_DOUBLE_EQ(lfo.frequency.GetFloatValue(), 0.001 + 0.999 * 0.5);
    EXPECT_DOUBLE_EQ(Modulator(0).frequency.GetFloatValue(), 0.1); // the others keep theirs

    plugin->SetParameter(HostIndex(1, "Pitch - Shift semitones"), false, 1.0);
    EXPECT_EQ(lfo.pitch.shiftSemitones.GetIntValue(), 24);

    // The first target's values are the entry's own; a further target's
    // reach its entry at the next piece.
    Aim(lfo, "P0");
    auto second = std::make_unique<YLFOParameter>();
    second->SetTarget(*plugin, Index("P1"));
    // Taken before the move, because the pointer is empty afterwards. The entry itself stays where
    // it is, owned by the modulator's list, so the reference remains valid.
    YLFOParameter& entry = *second;
    lfo.AppendTarget(std::move(second));
    plugin->SetParameter(HostIndex(1, "Value"), false, 0.25);
    EXPECT_DOUBLE_EQ(lfo.First().value.GetFloatValue(), 0.25);
    plugin->SetParameter(HostIndex(1, "Parameter 2 MaxValue"), false, 0.75);
    // Stands in for the next piece: it carries the further target's host-side record over to the
    // entry, a step the first target doesn't need.
    lfo.SyncTargetParameters();
    EXPECT_DOUBLE_EQ(entry.maxValue.GetFloatValue(), 0.75);
}

TEST_F(LFOHostParameters, EnabledThroughTheHostBacksUpAndRestoresTheTargets)
{
    YLFO& lfo = Modulator(0);
    const int32_t p1 = Index("P1");
    plugin->SetParameter(p1, false, 0.3);
    Aim(lfo, "P1");
    // A value no normalised parameter can have, so finding 0.3 later proves that switching on took
    // the backup.
    lfo.First().backup = -1.0;

    plugin->SetParameter(HostIndex(0, "Enabled"), false, 1.0);
    EXPECT_TRUE(lfo.IsEnabled());
    EXPECT_TRUE(lfo.enableRequest);
    EXPECT_DOUBLE_EQ(lfo.First().backup, 0.3);

    plugin->SetParameter(p1, false, 0.9); // where the modulation left it
    plugin->SetParameter(HostIndex(0, "Enabled"), false, 0.0);
    EXPECT_FALSE(lfo.IsEnabled());
    EXPECT_FALSE(lfo.enableRequest);
    // Switching off puts back the 0.3 saved at switch-on, not the 0.9 the parameter had reached.
    EXPECT_DOUBLE_EQ(plugin->GetParameter(p1), 0.3);

    // Setting the same state again changes nothing.
    plugin->SetParameter(p1, false, 0.6);
    // The modulator is already off. If this restored the backup again, the 0.6 just set would fall
    // back to 0.3.
    plugin->SetParameter(HostIndex(0, "Enabled"), false, 0.0);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(p1), 0.6);

    // A switched-off target never moved its parameter: switching the
    // modulator off leaves the value set meanwhile.
    lfo.First().enabled = false;
    plugin->SetParameter(HostIndex(0, "Enabled"), false, 1.0);
    plugin->SetParameter(p1, false, 0.7);
    plugin->SetParameter(HostIndex(0, "Enabled"), false, 0.0);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(p1), 0.7);
}

TEST_F(LFOHostParameters, AFollowerSettingFromTheHostReachesTheFollower)
{
    YLFO& lfo = Modulator(2);
    plugin->SetParameter(HostIndex(2, "Follower - Attack"), false, 0.5);
    // The record changes at once, with 0.5 bent to 0.25 by its curve; the follower's working
    // settings are a separate copy that still has to be updated.
    EXPECT_DOUBLE_EQ(lfo.follower.attack.GetFloatValue(), 0.25); // curve 1
    // Applied on the main thread when the parameter's change is announced.
    plugin->OnTimer();
    Deliver();
    EXPECT_DOUBLE_EQ(lfo.followerSettings.Attack, 0.25);
}

TEST_F(LFOHostParameters, SwitchingAndRandomisingThroughTheAdapterReachTheModulator)
{
    YLFO& lfo = Modulator(0);
    const int32_t p2 = Index("P2");
    plugin->SetParameter(p2, false, 0.4);
    Aim(lfo, "P2");
    YAdapterModulator& seam = plugin->GetModulator(0);
    // Goes through the adapter's interface instead of the Enabled parameter, yet must do the same
    // work: back up 0.4 when switching on and restore it when switching off.
    seam.SetEnabled(true);
    EXPECT_TRUE(lfo.IsEnabled());
    EXPECT_DOUBLE_EQ(lfo.First().backup, 0.4);
    plugin->SetParameter(p2, false, 0.8);
    seam.SetEnabled(false);
    EXPECT_FALSE(lfo.IsEnabled());
    EXPECT_FALSE(lfo.enableRequest);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(p2), 0.4);

    // Random targets are the effect's parameters, switched on and backed up.
    seam.Randomize();
    ASSERT_GE(lfo.GetTargetCount(), 1);
    for (int32_t i = 0; i < lfo.GetTargetCount(); ++i)
    {
        const YLFOParameter& entry = lfo.GetTarget(i);
        EXPECT_TRUE(entry.enabled);
        // The bounds work because P0 to P3 are the effect's own parameters; an index outside them
        // would mean that the modulator had picked some other parameter as its target.
        EXPECT_GE(entry.parameterIndex, Index("P0"));
        EXPECT_LE(entry.parameterIndex, Index("P3"));
        // The backup has to match the present value, or switching off later would make the
        // parameter jump.
        EXPECT_DOUBLE_EQ(entry.backup, plugin->GetParameter(entry.parameterIndex));
    }

    // The adapter's random modulator settings: some draw switches a
    // modulator on, a later one switches them all off again.
    g_RandomState32.Set(12345);
    bool someOn = false;
    bool allOffAfterwards = false;
    // Draws until both outcomes have been seen, with 200 attempts as the limit so that a generator
    // stuck on one outcome fails instead of looping forever.
    for (int attempt = 0; attempt < 200 && !allOffAfterwards; ++attempt)
    {
        plugin->GenerateRandomLFOSettings();
        bool anyOn = false;
        for (int32_t k = 0; k < plugin->GetModulatorCount(); ++k)
            anyOn = anyOn || Modulator(k).IsEnabled();
        if (anyOn)
        {
            someOn = true;
            // The request flag must follow the actual state for every modulator, including those
            // that a draw left off.
            for (int32_t k = 0; k < plugin->GetModulatorCount(); ++k)
                EXPECT_EQ(Modulator(k).enableRequest, Modulator(k).IsEnabled()) << k;
        }
        // An all-off draw counts only after one that switched something on. Otherwise the
        // modulators' initial off state could pass for the result.
        allOffAfterwards = someOn && !anyOn;
    }
    EXPECT_TRUE(someOn);
    EXPECT_TRUE(allOffAfterwards);
}

TEST_F(LFOHostParameters, ALoadMakesTheModulatorForgetItsPreset)
{
    YXMLItem fresh("settings");
    // The settings are saved before the preset is named, so loading them back must clear both the
    // identifier and the name set in between.
    plugin->Store(YStoreContext{true, &fresh});
    Modulator(3).currentPresetID = YString("Factory~Slow sweep");
    Modulator(3).currentPresetName = YString("Slow sweep");
    plugin->Store(YStoreContext{false, &fresh});
    EXPECT_TRUE(Modulator(3).currentPresetID.IsEmpty());
    EXPECT_TRUE(Modulator(3).currentPresetName.IsEmpty());
}

TEST_F(LFOHostParameters, TheAdapterValidatesTheModulatorsOwnTargets)
{
    YLFO& lfo = Modulator(0);
    const char* names[] = {"Missing", "P1", "Gone", "P2"};
    lfo.First().parameterName = YString(names[0]);
    // Marks the first entry, so the check further down can tell whether its old settings were
    // replaced by those of the target that moves up.
    lfo.First().invert = true;
    for (int i = 1; i < 4; ++i)
    {
        auto entry = std::make_unique<YLFOParameter>();
        entry->parameterName = YString(names[i]);
        lfo.AppendTarget(std::move(entry));
    }
    // The host's parameters point at the first entry's records, so that object has to outlive the
    // validation even though its target is dropped.
    YLFOParameter* first = &lfo.First();
    plugin->ValidateTargets();
    // Of Missing, P1, Gone and P2 only P1 and P2 can be found. P1's settings move into the first
    // object, which clears invert, and P2 becomes the second entry. Only names were set above, so
    // the indices come from the validation.
    ASSERT_EQ(lfo.GetTargetCount(), 2);
    EXPECT_EQ(&lfo.First(), first);
    EXPECT_EQ(lfo.First().parameterName, YString("P1"));
    EXPECT_EQ(lfo.First().parameterIndex, Index("P1"));
    EXPECT_FALSE(lfo.First().invert);
    EXPECT_EQ(lfo.GetTarget(1).parameterIndex, Index("P2"));

    // A lone target whose parameter is gone stays, switched off, on parameter 0.
    YLFO& lone = Modulator(1);
    Aim(lone, "P3");
    // The index still points at P3, but the name no longer matches a parameter. The validation
    // goes by the name, so the target counts as gone.
    lone.First().parameterName = YString("Missing");
    plugin->ValidateTargets();
    EXPECT_EQ(lone.GetTargetCount(), 1);
    EXPECT_FALSE(lone.First().enabled);
    EXPECT_EQ(lone.First().parameterIndex, 0);
    EXPECT_EQ(lone.First().parameterName, plugin->GetParameterID(0));
}

TEST_F(LFOHostParameters, ModulatorsAndMultiparametersTakeTheProgramWideLocks)
{
    // Compares addresses again: all modulators must share one lock for their target lists, and all
    // multiparameters one of theirs, instead of each object bringing its own.
    for (int32_t k = 0; k < plugin->GetModulatorCount(); ++k)
        EXPECT_EQ(&Modulator(k).GetTargetLock(), &ModulatorTargetListLock());
    for (int32_t k = 0; k < plugin->GetMultiParameterCount(); ++k)
        EXPECT_EQ(&Multi(k).GetTargetLock(), &MultiParameterLock());
}
} // namespace
