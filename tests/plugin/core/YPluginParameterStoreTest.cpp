/*
 * Checks how a plug-in's parameter records and special object travel to and from the attributes
 * and sub-items of a YXMLItem. Some tests drive one record through LoadParameterRecord and
 * SaveParameterRecord, others a whole effect through SaveState and LoadState or one group through
 * SaveParameterGroup and LoadParameterGroup. Two of them use the one-record calls as the yardstick
 * for the whole-state calls. Expected numbers rest on the ranges, defaults and ids that TestEffect
 * gives its records. Effects are built afresh inside the tests; the shared state is the g_
 * globals, which the lock test must set before its load and clear afterwards.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "framework/platform/YXMLItem.h"
#include "tests/plugin/core/TestEffect.h"

namespace
{
// Gives the bit pattern of the double as a decimal number, so two values compare equal only if
// every bit agrees. std::to_string on the double itself would print six decimals and hide a loss
// in the later digits.
std::string Exact(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

// GetAttribute takes no key: it relies on the HasAttribute call just before it having found the
// attribute, so the two must stay together. The "<missing>" text keeps an absent attribute apart
// from one that is present but empty.
YString Attribute(YXMLItem& item, const char* key)
{
    return item.HasAttribute(key) ? item.GetAttribute() : YString("<missing>");
}

// What the special object saw while a state was loading.
FakeEditorWindow* g_window = nullptr;
// Must be set before ObserveLoad runs, which uses it without a null check; g_window, by contrast,
// may stay null.
TestEffect* g_effect = nullptr;
uint8_t g_stateDuringLoad = 0;
bool g_lockHeldDuringLoad = false;

// Installed as the special object's onStore callback, so it runs in the middle of LoadState and
// records what can't be seen once the load has returned. The lock is tried from a second thread
// because the question is whether other threads are kept out, not whether the loading thread may
// enter.
void ObserveLoad()
{
    g_stateDuringLoad = g_window ? g_window->state : 0;
    // The zero timeout makes the try return at once. A longer wait would only stall, since the
    // loading thread is itself waiting in join and can't release the lock meanwhile.
    std::thread other([] { g_lockHeldDuringLoad = g_effect->GetLock().Lock(0) == YSynchronizer::kTimedOut; });
    // The join also makes the other thread's write to g_lockHeldDuringLoad visible before the test
    // reads it.
    other.join();
}
} // namespace

TEST(YPluginParameterStore, FloatAttributesAreParsedAndClamped)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // Gain runs from -24 to 24. Text that overflows a double, "1e999", ends at the upper limit,
    // and "nan" must become 0 because a NaN compares false with both limits and could slip through
    // a clamp. In "7.25dB" the number counts up to the first character that isn't part of it.
    for (const Case& c : {Case{"12.5", 12.5}, Case{"99", 24.0}, Case{"-99", -24.0}, Case{"abc", 0.0}, Case{"nan", 0.0},
                          Case{"1e999", 24.0}, Case{"7.25dB", 7.25}})
    {
        TestEffect effect;
        YXMLItem item("state");
        item.SetAttribute("parameterGain", c.text);
        YPlugin::LoadParameterRecord(item, effect.records[TestEffect::Gain], false);
        EXPECT_EQ(effect.records[TestEffect::Gain].GetFloatValue(), c.value) << c.text;
    }
    TestEffect effect;
    YXMLItem empty("state");
    // The three possible outcomes differ: 5 if the record were left alone, 30 if the default were
    // taken as it is, 24 if it is taken and clamped.
    effect.records[TestEffect::Gain].asFloat.defaultValue = 30.0;
    effect.records[TestEffect::Gain].SetFloatValue(5.0);
    YPlugin::LoadParameterRecord(empty, effect.records[TestEffect::Gain], false);
    EXPECT_EQ(effect.records[TestEffect::Gain].GetFloatValue(), 24.0) << "a missing value gives the default, clamped";
}

TEST(YPluginParameterStore, IntegerAndIndexAttributesAreClamped)
{
    struct Case
    {
        int32_t record;
        const char* key;
        const char* text; // null: missing
        int32_t value;
    };
    // Bands runs from 2 to 100 with default 20, and the highest index of Steps is 1. Unreadable
    // text and a missing attribute are different cases: "x" counts as 0 and is clamped up to 2,
    // while a missing value gives 20. "99999999999" doesn't fit 32 bits and ends at 100.
    for (const Case& c :
         {Case{TestEffect::Bands, "parameterBands", "77", 77}, Case{TestEffect::Bands, "parameterBands", "1000", 100},
          Case{TestEffect::Bands, "parameterBands", "x", 2},
          Case{TestEffect::Bands, "parameterBands", "99999999999", 100},
          Case{TestEffect::Bands, "parameterBands", nullptr, 20}, Case{TestEffect::Steps, "parameterSteps", "5", 1},
          Case{TestEffect::Steps, "parameterSteps", "-3", 0}})
    {
        TestEffect effect;
        YPluginParameterInfo& record = effect.records[c.record];
        YXMLItem item("state");
        // A null text leaves the attribute out altogether; an empty attribute would test another
        // path.
        if (c.text)
            item.SetAttribute(c.key, c.text);
        YPlugin::LoadParameterRecord(item, record, false);
        // The rows mix integer and enumeration records, which keep their value behind different
        // getters.
        const int32_t value = record.type == YPluginParameterType::Int ? record.GetIntValue() : record.GetEnumIndex();
        EXPECT_EQ(value, c.value) << c.key << " " << (c.text ? c.text : "(missing)");
    }
}

TEST(YPluginParameterStore, EnumerationsStoredByNameMatchIgnoringCaseAndAccents)
{
    struct Case
    {
        int32_t record;
        const char* key;
        YString text;
        int32_t index;
    };
    // The key decides how the text is read: with the "Enum" suffix it is a name to look up,
    // without it an index. An index past the end is clamped, so "9" gives 2 for Mode, and an empty
    // name gives 1. Shape has an accented name at index 1, which plain "echo" must find.
    const Case cases[] = {
        {TestEffect::Mode, "parameterModeEnum", "Tape", 2},   {TestEffect::Mode, "parameterModeEnum", "tAPE", 2},
        {TestEffect::Mode, "parameterModeEnum", "Vinyl", 1},  {TestEffect::Mode, "parameterModeEnum", "", 1},
        {TestEffect::Mode, "parameterMode", "2", 2},          {TestEffect::Mode, "parameterMode", "9", 2},
        {TestEffect::Shape, "parameterShapeEnum", "echo", 1}, {TestEffect::Shape, "parameterShapeEnum", W(u"HARD"), 2},
    };
    for (const Case& c : cases)
    {
        TestEffect effect;
        YXMLItem item("state");
        item.SetAttribute(c.key, c.text);
        YPlugin::LoadParameterRecord(item, effect.records[c.record], false);
        EXPECT_EQ(effect.records[c.record].GetEnumIndex(), c.index) << c.key << "=" << c.text.ToStdString();
    }

    // Loading accepts both forms, but saving a record kept by name writes the name alone, with no
    // index attribute beside it.
    TestEffect effect;
    YXMLItem item("state");
    effect.records[TestEffect::Mode].SetEnumIndex(2);
    YPlugin::SaveParameterRecord(item, effect.records[TestEffect::Mode], false);
    EXPECT_EQ(Attribute(item, "parameterModeEnum"), "Tape");
    EXPECT_EQ(Attribute(item, "parameterMode"), "<missing>");
}

TEST(YPluginParameterStore, GroupModeShortensKeysOfRecordsThatAsk)
{
    struct Case
    {
        const char* id;
        bool trim;
        bool groupMode;
        const char* key;
    };
    // The key loses its trailing digits and blanks only when the record's flag and group mode are
    // both on: "Gain 2" becomes "parameterGain", and "Band 12 " becomes "parameterBand". "GainB"
    // ends in a letter and stays whole.
    for (const Case& c : {Case{"Gain 2", true, true, "parameterGain"}, Case{"Gain 2", false, true, "parameterGain 2"},
                          Case{"Gain 2", true, false, "parameterGain 2"}, Case{"GainB", true, true, "parameterGainB"},
                          Case{"Band 12 ", true, true, "parameterBand"}})
    {
        YPluginParameterInfo record;
        record.SetupFloat("Gain", c.id, "", "", nullptr, 0.0, 10.0, 1.5);
        // The setup leaves the trim flag on, so only the rows without trimming have to touch it.
        if (!c.trim)
            record.flagsD &= uint8_t(~YParameterFlagsD::TrimKeyInGroup);
        YXMLItem item("group");
        YPlugin::SaveParameterRecord(item, record, c.groupMode);
        ASSERT_EQ(item.Attributes().Count(), 1) << c.id;
        EXPECT_EQ(item.Attributes().begin()[0]->name, c.key) << c.id;

        // Moves the value away from 1.5 so that the load has something to change. Load and save
        // must be given the same group mode, or they would build different keys.
        record.SetFloatValue(0.0);
        YPlugin::LoadParameterRecord(item, record, c.groupMode);
        EXPECT_EQ(record.GetFloatValue(), 1.5) << c.id;
    }
}

TEST(YPluginParameterStore, StateRoundTripsEveryRecordTypeExactly)
{
    // One value to carry through a state. Both functions work on any effect, so the same row can
    // set the source and read either side; the getters turn every type into a string for one
    // common comparison.
    struct Row
    {
        const char* what;
        void (*set)(TestEffect&);
        std::string (*get)(TestEffect&);
    };
    using E = TestEffect;
    // The float rows go through Exact, so 0.1 and the twelve-digit value must come back bit for
    // bit. The collapsed row compares the whole flag byte, not just the one bit.
    const Row rows[] = {
        {"float", [](E& e) { e.records[E::Gain].SetFloatValue(-3.25); },
         [](E& e) { return Exact(e.records[E::Gain].GetFloatValue()); }},
        {"float with twelve digits", [](E& e) { e.records[E::Tail].SetFloatValue(9.87654321012); },
         [](E& e) { return Exact(e.records[E::Tail].GetFloatValue()); }},
        {"float fraction", [](E& e) { e.records[E::Depth].SetFloatValue(0.1); },
         [](E& e) { return Exact(e.records[E::Depth].GetFloatValue()); }},
        {"int", [](E& e) { e.records[E::Bands].SetIntValue(77); },
         [](E& e) { return std::to_string(e.records[E::Bands].GetIntValue()); }},
        {"enumeration by name", [](E& e) { e.records[E::Mode].SetEnumIndex(2); },
         [](E& e) { return std::to_string(e.records[E::Mode].GetEnumIndex()); }},
        {"enumeration by accented name", [](E& e) { e.records[E::Shape].SetEnumIndex(1); },
         [](E& e) { return std::to_string(e.records[E::Shape].GetEnumIndex()); }},
        {"enumeration by index", [](E& e) { e.records[E::Steps].SetEnumIndex(1); },
         [](E& e) { return std::to_string(e.records[E::Steps].GetEnumIndex()); }},
        {"bool", [](E& e) { e.records[E::Invert].SetBoolValue(1); },
         [](E& e) { return std::to_string(e.records[E::Invert].GetBoolValue()); }},
        {"text", [](E& e) { e.records[E::Label].EditExtras().textValue = W(u"Gr\u00fc\u00dfe, \"quoted\" <tag>"); },
         [](E& e) { return e.records[E::Label].GetExtras().textValue.ToStdString(); }},
        {"group enable", [](E& e) { e.sectionEnable = 0; }, [](E& e) { return std::to_string(e.sectionEnable); }},
        {"group collapsed", [](E& e) { e.records[E::Section].flagsC |= YParameterFlagsC::Collapsed; },
         [](E& e) { return std::to_string(e.records[E::Section].flagsC); }},
        {"group preset", [](E& e) { e.SectionPresets().presetID = "Folder~Name"; },
         [](E& e) { return e.SectionPresets().presetID.ToStdString(); }},
        {"special parameter", [](E& e) { e.specialObject.level = 42; },
         [](E& e) { return std::to_string(e.specialObject.level); }},
    };

    TestEffect source;
    TestEffect loaded;
    // All rows change the same source before a single save, so one state carries every type at
    // once. The assertion compares with an effect still at its defaults: if a test value equalled
    // the default, a load that did nothing would pass.
    for (const Row& row : rows)
    {
        row.set(source);
        ASSERT_NE(row.get(source), row.get(loaded)) << row.what << ": the test value must differ from the default";
    }
    YXMLItem state("settings");
    EXPECT_FALSE(source.SaveState(state));
    EXPECT_FALSE(loaded.LoadState(state));
    for (const Row& row : rows)
        EXPECT_EQ(row.get(loaded), row.get(source)) << row.what;
}

// A state save or load after a record's id changed uses the new id's key,
// spelled exactly so: never the key an earlier save or load made for the old id.
TEST(YPluginParameterStore, StateKeysFollowARecordWhoseIdChanges)
{
    struct Case
    {
        const char* what;
        YString id;
        const char16_t* key;
        bool anotherName; // the old key names another attribute (names ignore case and accents)
    };
    // The first row keeps the length and the second keeps the letters apart from case, so a check
    // of length alone, or one that ignores case, would wrongly keep the old key. The last row
    // changes where the text is held but not the text.
    const Case cases[] = {
        {"another letter, same length", YString("Gaim"), u"parameterGaim", true},
        {"another case only", YString("GAIN"), u"parameterGAIN", false},
        {"a longer id", YString("Gain 2"), u"parameterGain 2", true},
        {"an id of wide units", W(u"G\u4e2din"), u"parameterG\u4e2din", true},
        {"the same units, owned instead of borrowed", W(u"Gain"), u"parameterGain", false},
    };
    for (const Case& c : cases)
    {
        TestEffect effect;
        YPluginParameterInfo& gain = effect.records[TestEffect::Gain];
        YXMLItem before("settings");
        // Both calls must come before the id changes, so that a key made for the old id already
        // exists by then.
        effect.SaveState(before);
        effect.LoadState(before);
        gain.id = c.id;
        gain.SetFloatValue(-7.5);
        YXMLItem after("settings");
        effect.SaveState(after);
        // Counts by comparing the stored names themselves, because a look-up ignores case and
        // couldn't tell "parameterGAIN" from "parameterGain".
        int spelledAsNew = 0;
        for (const YAttribute* attribute : after.Attributes())
            spelledAsNew += attribute->name == W(c.key);
        EXPECT_EQ(spelledAsNew, 1) << c.what;
        // Where only the case changed, the old key still finds the new attribute, so -7.5 is
        // expected there instead of a miss.
        EXPECT_EQ(Attribute(after, "parameterGain"), YString(c.anotherName ? "<missing>" : "-7.5")) << c.what;

        YXMLItem state("settings");
        // A decoy under the old key: a load that still used it would give 3 instead of 5. Where
        // both keys name the same attribute there is no room for a decoy.
        if (c.anotherName)
            state.SetAttribute("parameterGain", "3");
        state.SetAttribute(W(c.key), "5");
        effect.LoadState(state);
        EXPECT_EQ(gain.GetFloatValue(), 5.0) << c.what;
    }
}

// A state save writes what saving the records one at a time, in their order,
// writes: the same names, spelled as the first record to use one spells it,
// with the value of the last, also where names meet (names ignore case)
// within the records saved one attribute each and across those saved
// otherwise (an enumeration by name, a group header's parts).
TEST(YPluginParameterStore, SaveStateWritesWhatTheRecordsWriteOneAtATime)
{
    using E = TestEffect;
    struct Case
    {
        const char* what;
        void (*change)(E&);
    };
    // With Bands renamed to "GAIN", for example, the Gain and Bands records share one attribute,
    // which keeps the earlier record's spelling and the later record's value.
    const Case cases[] = {
        {"the records as they are", [](E&) {}},
        {"two names that meet among neighbours", [](E& e) { e.records[E::Bands].id = "GAIN"; }},
        {"two names that meet across a group header", [](E& e) { e.records[E::Depth].id = "gain"; }},
        {"a name that meets an enumeration's name attribute", [](E& e) { e.records[E::Tail].id = "ModeEnum"; }},
        {"a name that meets a group header's collapsed state",
         [](E& e) { e.records[E::Invert].id = "SectionEnabledCollapsed"; }},
        {"a group header with its enable byte alone, meeting a name after it",
         [](E& e)
         {
             // Without the collapsed state and the preset manager, the header writes just its
             // enable attribute, "parameterSectionEnabled", which Depth's new id then meets in
             // another case.
             e.records[E::Section].flagsB &= uint8_t(~YParameterFlagsB::StoresCollapsed);
             e.records[E::Section].EditExtras().groupPresetManager.reset();
             e.records[E::Depth].id = "SECTIONENABLED";
         }},
        {"names already in the item",
         [](E& e)
         {
             e.records[E::Gain].SetFloatValue(-3.5);
             // The sum isn't exactly 0.3, so its text shows whether both ways of saving format a
             // double alike.
             e.records[E::Depth].SetFloatValue(0.1 + 0.2);
         }},
    };
    for (const Case& c : cases)
    {
        E effect;
        c.change(effect);
        YXMLItem saved("settings");
        YXMLItem oneByOne("settings");
        // Both items start with the same two attributes. The first is the Depth record's own key,
        // so its "old" is overwritten unless a case renames Depth; "Version" belongs to no record
        // and has to survive.
        for (YXMLItem* item : {&saved, &oneByOne})
        {
            item->SetAttribute("parameterDepth 2", "old");
            item->SetAttribute("Version", "1");
        }
        // Twice: the second save finds every name of the first.
        for (int pass = 0; pass < 2; ++pass)
        {
            effect.SaveState(saved);
            for (YPluginParameterInfo& record : effect.records)
                YPlugin::SaveParameterRecord(oneByOne, record, false);
            // SaveState also stores the special parameters, which the one-record calls don't
            // reach, so this side has to ask for them itself.
            effect.StoreSpecialParameters(YStoreContext{true, &oneByOne});
            // Gives the second pass a new value to write under a name it finds, so a save that
            // skipped existing names would show.
            effect.records[E::Gain].SetFloatValue(7.0);
        }
        // Stops here on a mismatch, since the loop below reads both lists with one index.
        // Comparing by position makes the order of the attributes count as well.
        ASSERT_EQ(saved.Attributes().Count(), oneByOne.Attributes().Count()) << c.what;
        for (int32_t k = 0; k < saved.Attributes().Count(); ++k)
        {
            EXPECT_EQ(saved.Attributes()[k]->name, oneByOne.Attributes()[k]->name) << c.what;
            EXPECT_EQ(saved.Attributes()[k]->value, oneByOne.Attributes()[k]->value) << c.what;
        }
    }
}

// A state load gives every record what loading the records one at a time
// gives it: found in the order of the keys, each value still comes from the
// attribute a look-up finds, also where names meet, where the item holds a
// name twice, holds other names between them or lacks some.
TEST(YPluginParameterStore, LoadStateLoadsWhatTheRecordsLoadOneAtATime)
{
    using E = TestEffect;
    struct Case
    {
        const char* what;
        void (*change)(E&);
        void (*fill)(YXMLItem&);
    };
    // The expected values aren't written down: each case only demands that both ways of loading
    // agree, for instance on which of three spellings of "parameterGain" supplies the value.
    const Case cases[] = {
        {"every value, among other names", [](E&) {},
         [](YXMLItem& item)
         {
             for (const char* name : {"A", "parameterBands", "parameterD", "parameterGain", "parameterInvert",
                                      "parameterLabel", "parameterTail", "Version", "zz"})
                 item.SetAttribute(name, "17");
         }},
        {"some values missing", [](E&) {},
         [](YXMLItem& item)
         {
             item.SetAttribute("parameterGain", "-3.5");
             item.SetAttribute("parameterTail", "2");
         }},
        {"two records whose names meet", [](E& e) { e.records[E::Bands].id = "GAIN"; },
         [](YXMLItem& item) { item.SetAttribute("parameterGain", "12"); }},
        {"a name held twice", [](E&) {},
         [](YXMLItem& item)
         {
             // AddAttribute appends even when the name is already there, which is how the item
             // comes to hold one name several times.
             item.AddAttribute("parameterinvert", "0");
             item.AddAttribute("parameterGain", "4");
             item.AddAttribute("PARAMETERGAIN", "-4");
             item.AddAttribute("parameterInvert", "1");
             item.AddAttribute("parameterGAIN", "8");
         }},
    };
    for (const Case& c : cases)
    {
        E whole;
        E oneByOne;
        // Both effects need the same change, or their records would look for different keys.
        c.change(whole);
        c.change(oneByOne);
        YXMLItem item("settings");
        c.fill(item);
        whole.LoadState(item);
        for (YPluginParameterInfo& record : oneByOne.records)
            YPlugin::LoadParameterRecord(item, record, false);
        for (int32_t i = 0; i < E::kRecordCount; ++i)
        {
            // The records differ in type, so they are compared through the text they save. Fresh
            // items for every record keep the attributes of others out of the comparison.
            YXMLItem a("a");
            YXMLItem b("b");
            YPlugin::SaveParameterRecord(a, whole.records[i], false);
            YPlugin::SaveParameterRecord(b, oneByOne.records[i], false);
            ASSERT_EQ(a.Attributes().Count(), b.Attributes().Count()) << c.what << " " << i;
            for (int32_t k = 0; k < a.Attributes().Count(); ++k)
                EXPECT_EQ(a.Attributes()[k]->value, b.Attributes()[k]->value) << c.what << " " << i;
        }
    }
}

TEST(YPluginParameterStore, MissingAttributesGiveDefaultsAndKeepCollapsedState)
{
    TestEffect effect;
    // Everything is moved away from its default first, so that a value left untouched can't pass
    // for a reset one. The collapsed flag is the exception: with no attribute to read, the load
    // leaves it as it was.
    effect.records[TestEffect::Gain].SetFloatValue(5.0);
    effect.records[TestEffect::Invert].SetBoolValue(1);
    effect.records[TestEffect::Label].EditExtras().textValue = "old";
    effect.records[TestEffect::Section].flagsC |= YParameterFlagsC::Collapsed;
    effect.sectionEnable = 0;
    YXMLItem empty("settings");
    effect.LoadState(empty);
    EXPECT_EQ(effect.records[TestEffect::Gain].GetFloatValue(), 0.0);
    EXPECT_EQ(effect.records[TestEffect::Invert].GetBoolValue(), 0);
    EXPECT_EQ(effect.records[TestEffect::Label].GetExtras().textValue, "");
    EXPECT_EQ(effect.sectionEnable, 1);
    EXPECT_TRUE(effect.records[TestEffect::Section].flagsC & YParameterFlagsC::Collapsed);

    YXMLItem item("settings");
    // The lowest bit of 2 is 0, so the group opens again although the number isn't zero.
    item.SetAttribute("parameterSectionEnabledCollapsed", "2");
    item.SetAttribute("parameterSectionEnabled", "7");
    effect.LoadState(item);
    EXPECT_FALSE(effect.records[TestEffect::Section].flagsC & YParameterFlagsC::Collapsed) << "only the lowest bit";
    EXPECT_EQ(effect.sectionEnable, 1);
}

TEST(YPluginParameterStore, LoadStateSuspendsTheEditorAndLocksAroundSpecialParameters)
{
    // The load takes bit 0x10 out of the window state and puts it back. 0xff must read 0xef during
    // the load; 0x0f has the bit off from the start and must not gain it at the end.
    for (uint8_t initial : {uint8_t(0xff), uint8_t(0x0f)})
    {
        TestEffect effect;
        FakeEditorWindow window;
        window.state = initial;
        YPluginEditorPair pair{&window, nullptr};
        // The effect has to know the window before the load, or there would be no editor to
        // suspend.
        effect.CreateGUI(pair);
        effect.specialObject.onStore = &ObserveLoad;
        g_window = &window;
        g_effect = &effect;
        // Reset in each round, so that a true from the first can't stand in for the second.
        g_lockHeldDuringLoad = false;

        // Differs from the loaded 0.25, which shows that the load also replaces the previous
        // value.
        effect.records[TestEffect::Depth].SetPreviousValue(0.9);
        YXMLItem state("settings");
        state.SetAttribute("parameterDepth 2", "0.25");
        effect.LoadState(state);

        EXPECT_EQ(g_stateDuringLoad, initial & 0xef);
        EXPECT_TRUE(g_lockHeldDuringLoad);
        EXPECT_EQ(window.state, initial) << "the editor gets its bit back";
        // The steps are stamped in order: settings loaded, then the update, then the sync of the
        // values.
        EXPECT_LT(effect.settingsLoadedAt, effect.updatedAt);
        EXPECT_LT(effect.updatedAt, effect.syncedAt);
        EXPECT_EQ(effect.records[TestEffect::Depth].GetPreviousValue(), 0.25);
        // The lock must be free again once the load returns; having taken it here, the test gives
        // it back.
        EXPECT_EQ(effect.GetLock().Lock(0), YSynchronizer::kAcquired);
        effect.GetLock().Unlock();
    }
    // The window and the effect of the last round are gone by now, so the globals would dangle.
    g_window = nullptr;
    g_effect = nullptr;
}

TEST(YPluginParameterStore, SpecialParametersWithoutNameOrKnownKindAreSkipped)
{
    TestEffect effect;
    YXMLItem state("settings");
    // Each of the three saves has exactly one thing wrong: an empty name, an unknown kind or a
    // null object. The earlier field is repaired before the next is broken, so each check is
    // tested alone.
    effect.special.name = "";
    effect.SaveState(state);
    effect.special.name = "Envelope";
    effect.special.kind = 6;
    effect.SaveState(state);
    effect.special.kind = YPluginSpecialParameter::kEnvelopeReference;
    effect.special.object = nullptr;
    effect.SaveState(state);
    EXPECT_EQ(state.FindSubItem("Envelope"), nullptr);
    EXPECT_EQ(effect.specialObject.stores, 0);

    effect.special.object = &effect.specialObject;
    effect.specialObject.level = 5;
    // With everything valid, even a load creates the missing "Envelope" sub-item and calls the
    // object once. The object finds nothing to read there and keeps its 5.
    effect.LoadState(state);
    EXPECT_EQ(effect.specialObject.stores, 1);
    EXPECT_EQ(effect.specialObject.level, 5) << "an empty sub-item loads nothing";
    EXPECT_NE(state.FindSubItem("Envelope"), nullptr);
}

TEST(YPluginParameterStore, GroupSaveCoversTheGroupUpToTheNextBoundary)
{
    TestEffect effect;
    effect.records[TestEffect::Depth].SetFloatValue(0.75);
    effect.SectionPresets().presetID = "Preset A";
    YXMLItem group("preset");
    effect.SaveParameterGroup(TestEffect::Section, group);
    // The header contributes two attributes and a sub-item for its presets. Depth, whose id is
    // "Depth 2", appears as "parameterDepth" because group saves use the shortened keys; Tail lies
    // past the boundary and Gain outside the group.
    EXPECT_EQ(Attribute(group, "parameterSectionEnabled"), "1");
    EXPECT_EQ(Attribute(group, "parameterSectionEnabledCollapsed"), "0");
    EXPECT_EQ(Attribute(group, "parameterDepth"), "0.75");
    EXPECT_EQ(Attribute(group, "parameterTail"), "<missing>");
    EXPECT_EQ(Attribute(group, "parameterGain"), "<missing>");
    YXMLItem* presets = group.FindSubItem("parameterSectionEnabledPresetManager");
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(Attribute(*presets, "CurrentPresetID"), "Preset A");
    EXPECT_EQ(effect.extraGroupIndex, TestEffect::Section);
    EXPECT_TRUE(effect.extraStored);
    EXPECT_EQ(effect.updates, 0);

    TestEffect other;
    // Tail is set to a value of its own to show that loading the group doesn't reset a record
    // beyond it.
    other.records[TestEffect::Tail].SetFloatValue(3.0);
    other.LoadParameterGroup(TestEffect::Section, group);
    EXPECT_EQ(other.records[TestEffect::Depth].GetFloatValue(), 0.75);
    EXPECT_EQ(other.records[TestEffect::Depth].GetPreviousValue(), 0.75);
    EXPECT_EQ(other.records[TestEffect::Tail].GetFloatValue(), 3.0);
    EXPECT_EQ(other.SectionPresets().presetID, "Preset A");
    // The extra hook sees the direction and the very item that was passed in, here for a load.
    EXPECT_FALSE(other.extraStored);
    EXPECT_EQ(other.extraItem, &group);
    EXPECT_LT(other.settingsLoadedAt, other.updatedAt);
    EXPECT_LT(other.updatedAt, other.syncedAt);
}

TEST(YPluginParameterStore, GroupOperationsIgnoreAnIndexOutsideTheRecords)
{
    TestEffect effect;
    YXMLItem group("preset");
    group.SetAttribute("parameterDepth", "0.9");
    // Tries one below the first record, one past the last and a far larger index.
    for (int32_t index : {-1, int32_t(TestEffect::kRecordCount), 1 << 30})
    {
        effect.SaveParameterGroup(index, group);
        effect.LoadParameterGroup(index, group);
    }
    // The single attribute shows that nothing was saved, and Depth at 0.5 instead of 0.9 that
    // nothing was loaded. The extra hook wasn't reached either, or its index would have changed.
    EXPECT_EQ(group.Attributes().Count(), 1);
    EXPECT_EQ(effect.records[TestEffect::Depth].GetFloatValue(), 0.5);
    EXPECT_EQ(effect.updates, 0);
    EXPECT_EQ(effect.extraGroupIndex, -1);
}
