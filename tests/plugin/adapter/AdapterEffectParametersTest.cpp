// Parameter objects made from the effect's description: which records make
// which objects, their group paths, numbering and index tables.
#include <atomic>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/adapter/ParameterBase.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"
#include "tests/plugin/adapter/SpecialParameterFakes.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// The identifiers of every published parameter, in global index order.
std::vector<std::string> Identifiers(YAudioPlugin& plugin)
{
    std::vector<std::string> ids;
    for (int32_t i = 0; i < plugin.GetParameterCount(); ++i)
        ids.push_back(plugin.GetParameterID(i).ToStdString());
    return ids;
}

using AdapterEffectParameters = AdapterTest;

TEST_F(AdapterEffectParameters, RecordsBecomeObjectsUnderTheirGroupPaths)
{
    static std::atomic<uint8_t> sectionEnable{1};
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
    {
        YPluginParameterInfo* r = effect.MakeRecords(12);
        r[0].name = "Gain";
        r[1].SetupGroupHeader("Section", "", false, "SectionEnabled", &sectionEnable); // top level, switchable
        r[2].name = "Spread";
        r[3].SetupGroupHeader("Inner", "", false, "Inner", nullptr);
        r[3].flagsD &= uint8_t(~YParameterFlagsD::StartsGroup); // nested, names a group only
        r[4].name = "Depth";
        r[5].SetupGroupHeader("End", "", false, "End", nullptr);
        r[5].flagsD |= YParameterFlagsD::NoGroupNamePrefix; // closes the grouping
        r[6].name = "Tail";
        r[7].SetupGroupHeader("Late", "", false, "Late", nullptr);
        r[8].name = "Cleared";
        r[8].flagsB |= YParameterFlagsB::ClearsGroupPrefix;
        r[9].type = YPluginParameterType::Text;
        r[10].type = YPluginParameterType::GroupMarker;
        r[11].name = "Hidden";
        r[11].SetFlagsA(r[11].GetFlagsA() & uint8_t(~YParameterFlagsA::Exposed));
    };
    auto adapter = MakeConfigurableAdapter();
    ASSERT_TRUE(adapter->IsInitialized());
    EXPECT_EQ(Identifiers(*adapter),
              (std::vector<std::string>{"Gain", "Section - Section", "Section - Spread", "Section - Inner - Depth",
                                        "Tail", "Cleared", "Preset trigger - previous", "Preset trigger - next"}));
    EXPECT_EQ(adapter->GetMainIndexTable().GetTotalCount(), 6);
    ParameterBase* depth = adapter->GetMainIndexTable().Find(4);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(&depth->Record(), &ConfigurableEffect::last->records[4]);
    EXPECT_EQ(adapter->GetMainIndexTable().Find(3), nullptr);

    // The effect now takes the plug-in's processing lock and reads its context.
    ConfigurableEffect& effect = *ConfigurableEffect::last;
    EXPECT_EQ(&effect.GetLock(), &adapter->GetProcessingLock());
    EXPECT_EQ(effect.GetInfo().hostContext, &adapter->GetHostContext());
    EXPECT_FALSE(effect.GetInfo().IsEditorOpen());
    adapter->SetEditorActive(true);
    EXPECT_TRUE(effect.GetInfo().IsEditorOpen());

    // The switch of the section is a parameter like the others.
    adapter->SetParameter(1, false, 0.0);
    EXPECT_EQ(sectionEnable, 0);
    EXPECT_EQ(effect.changes, std::vector<int32_t>{1});
}

TEST_F(AdapterEffectParameters, AnInvalidTypeEndsInitialisation)
{
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
    {
        YPluginParameterInfo* r = effect.MakeRecords(4);
        r[2].type = YPluginParameterType::Invalid;
    };
    auto adapter = MakeConfigurableAdapter();
    // The objects made before the record stay; nothing after it was built.
    EXPECT_EQ(adapter->GetAutomationAdapterCount(), 2);
    EXPECT_FALSE(adapter->IsAutomationMapBuilt());
    EXPECT_EQ(adapter->GetParameterCount(), 0);
    ExpectYException([&] { adapter->CreateEffectParameters(Adapter::ParameterSet::First, YString()); },
                     "Invalid plugin parameter type.");

    ConfigurableEffect::Configure = [](ConfigurableEffect& effect) { effect.MakeRecords(1)[0].type = 9; };
    auto later = MakeConfigurableAdapter();
    EXPECT_EQ(later->GetAutomationAdapterCount(), 0);
}

// An automation adapter an effect builds itself (a special of kind 6), with
// three values; it counts its destructions.
class EffectOwnAdapter : public YAutomationAdapter
{
public:
    explicit EffectOwnAdapter(int* destroyed) : destroyed_(destroyed) { SetValueCount(3); }
    ~EffectOwnAdapter() override { ++*destroyed_; }
    void SetValue(int32_t v, bool /*quiet*/, double value) override
    {
        if (IsValueIndex(v))
            values[size_t(v)] = value;
    }
    double GetValue(int32_t v) override { return IsValueIndex(v) ? values[size_t(v)] : 0.0; }
    YString GetName(int32_t v) override { return YString::FromUTF8Text(("Own " + std::to_string(v)).c_str()); }

    double values[3] = {0.1, 0.2, 0.3};

private:
    int* destroyed_;
};

// The objects behind the special records of SpecialRecordsMakeTheirKindsObjects.
struct SpecialObjects
{
    EffectGenerator generators[2];
    EffectADSR adsrs[2];
    EffectEnvelope envelope;
    YEnvelope graphEnvelope;
    EffectEnvelopeGraph graph;
};

TEST_F(AdapterEffectParameters, SpecialRecordsMakeTheirKindsObjects)
{
    static SpecialObjects objects;
    static int destroyed;
    destroyed = 0;
    objects.graph.SetData(&objects.graphEnvelope);
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
    {
        effect.MakeSpecials({1, 0, 2, 3, 4, 5, 6, 9});
        YSpecialParameterObject* kindObjects[6] = {&objects.generators[0], &objects.generators[1], &objects.adsrs[0],
                                                   &objects.adsrs[1],      &objects.envelope,      &objects.graph};
        for (int i = 0; i < 6; ++i)
            effect.specials[i].object = kindObjects[i];
        effect.ownAdapter = std::make_unique<EffectOwnAdapter>(&destroyed);
        effect.specials[6].automationAdapter = effect.ownAdapter.get();
        effect.specials[6].orderKey = 75;
        effect.specials[6].firstNamePart = YString("Own");
        effect.specials[6].secondNamePart = YString("values");
    };
    auto adapter = MakeConfigurableAdapter();
    ASSERT_TRUE(adapter->IsInitialized());
    // Kind 1 six objects, kind 0 five, one each for 2 to 5, the effect's own
    // adapter for 6 and nothing for 9; then the two preset triggers.
    ASSERT_EQ(adapter->GetAutomationAdapterCount(), 6 + 5 + 4 + 1 + 2);
    std::vector<int32_t> counts;
    for (int32_t p = 0; p < adapter->GetAutomationAdapterCount(); ++p)
        counts.push_back(adapter->GetAutomationAdapterAt(p).GetValueCount());
    // In order-key order: each signal generator's first object, the ADSRs and
    // the envelopes keep key 0, the preset triggers have 73, the effect's
    // adapter 75, the generators' further objects are raised to 78.
    EXPECT_EQ(counts, (std::vector<int32_t>{4, 4, 11, 21, 20, 20, 1, 1, 3, 32, 32, 4, 14, 138, 32, 32, 4, 14}));
    EXPECT_EQ(adapter->GetMainIndexTable().GetTotalCount(), 0); // special objects are not indexed

    // The effect's adapter is listed as it is, numbered and named, and
    // reached through the host's indices.
    YAutomationAdapter& own = *ConfigurableEffect::last->ownAdapter;
    EXPECT_EQ(&adapter->GetAutomationAdapterAt(8), &own);
    EXPECT_EQ(own.GetPlugin(), adapter.get());
    EXPECT_EQ(own.GetFullName(0), "Own - values");
    const int32_t first = own.GetFirstIndex();
    EXPECT_EQ(adapter->GetParameterID(first + 2), "Own - values - Own 2");
    adapter->SetParameter(first + 1, false, 0.75);
    EXPECT_EQ(static_cast<EffectOwnAdapter&>(own).values[1], 0.75);
    EXPECT_DOUBLE_EQ(adapter->GetParameter(first + 2), 0.3);

    // The plug-in never deletes it; the effect does, once.
    adapter.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(AdapterEffectParameters, ASpecialRecordWithoutTheObjectOfItsKindEndsInitialisation)
{
    static EffectGenerator generator;
    struct Case
    {
        const char* name;
        int32_t kind;
        YSpecialParameterObject* object;
    } cases[] = {
        {"an ADSR record over a generator", YPluginSpecialParameter::kADSR, &generator},
        {"an envelope record over a generator", YPluginSpecialParameter::kEnvelope, &generator},
        {"a generator record without an object", YPluginSpecialParameter::kSignalGenerator, nullptr},
        {"an adapter record without an adapter", YPluginSpecialParameter::kAutomationAdapter, &generator},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        static const Case* current;
        current = &c;
        ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
        {
            effect.MakeRecords(2);
            effect.MakeSpecials({current->kind});
            effect.specials[0].object = current->object;
        };
        auto adapter = MakeConfigurableAdapter();
        // The plain records' objects stay; the special record made none, and
        // nothing after it was built.
        EXPECT_EQ(adapter->GetAutomationAdapterCount(), 2);
        EXPECT_FALSE(adapter->IsAutomationMapBuilt());
        ExpectYException([&] { adapter->CreateEffectParameters(Adapter::ParameterSet::First, YString()); },
                         "A special parameter has no object of its kind.");
    }
}

TEST_F(AdapterEffectParameters, TheEffectsOwnAdapterInADynamicSetSurvivesItsRebuilds)
{
    static int destroyed;
    destroyed = 0;
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
    {
        effect.MakeRecords(2);
        effect.MakeSecondSet(1, true);
        effect.MakeSpecials({6});
        effect.ownAdapter = std::make_unique<EffectOwnAdapter>(&destroyed);
        effect.specials[0].automationAdapter = effect.ownAdapter.get();
        YPluginInfo& info = effect.GetInfo();
        // The special record belongs to the second set.
        info.specialParameterCount = 0;
        info.secondSpecialParameters.Add(&effect.specials[0]);
    };
    auto adapter = MakeConfigurableAdapter();
    YAutomationAdapter& own = *ConfigurableEffect::last->ownAdapter;
    EXPECT_TRUE(own.IsTemporary());
    EXPECT_EQ(adapter->GetTotalValueCount(), 2 + 1 + 3 + 2);
    for (int round = 0; round < 2; ++round)
    {
        adapter->DestroyTemporaryAutomationAdapters();
        EXPECT_EQ(destroyed, 0);
        adapter->RefreshParameterReferences();
        EXPECT_EQ(adapter->GetTotalValueCount(), 2 + 1 + 3 + 2);
        EXPECT_EQ(adapter->GetAutomationAdapterAt(adapter->GetAutomationAdapterCount() - 1).GetValueCount(), 3);
    }
    adapter.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(AdapterEffectParameters, ADynamicSecondSetIsNumberedAfterTheFirst)
{
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
    {
        effect.MakeRecords(10);
        effect.MakeSecondSet(3, true);
    };
    auto adapter = MakeConfigurableAdapter();
    ASSERT_TRUE(adapter->HasDynamicParameterSet());
    const YParameterIndexTable& dynamic = adapter->GetDynamicIndexTable();
    EXPECT_EQ(dynamic.GetTotalCount(), 3);
    for (int32_t index : {10, 11, 12})
    {
        ParameterBase* object = dynamic.Find(index);
        ASSERT_NE(object, nullptr) << index;
        EXPECT_TRUE(object->IsTemporary());
        EXPECT_EQ(object->GetParameterIndex(), index);
    }
    EXPECT_EQ(adapter->GetMainIndexTable().GetTotalCount(), 10);
    // Temporary objects are numbered last and not published.
    EXPECT_EQ(adapter->GetParameterCount(), 12);
    EXPECT_EQ(adapter->GetTotalValueCount(), 15);

    // The effect's callbacks rebuild the set: the table is emptied first.
    adapter->DestroyTemporaryAutomationAdapters();
    adapter->RefreshParameterReferences();
    EXPECT_EQ(adapter->GetDynamicIndexTable().GetTotalCount(), 3);
    EXPECT_EQ(adapter->GetTotalValueCount(), 15);
}

TEST_F(AdapterEffectParameters, AFixedSecondSetIsNumberedFromZeroInTheMainTable)
{
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
    {
        effect.MakeRecords(4);
        effect.MakeSecondSet(2, false);
    };
    auto adapter = MakeConfigurableAdapter();
    EXPECT_FALSE(adapter->HasDynamicParameterSet());
    EXPECT_EQ(adapter->GetMainIndexTable().GetTotalCount(), 6);
    EXPECT_EQ(adapter->GetDynamicIndexTable().GetTotalCount(), 0);
    EXPECT_EQ(adapter->GetMainIndexTable().GetBucket(1).size(), 2u);
    EXPECT_EQ(adapter->GetParameterCount(), 6 + 2);
}

TEST_F(AdapterEffectParameters, SwitchedOffRecordsMakeNothing)
{
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
    {
        YPluginParameterInfo* r = effect.MakeRecords(3);
        for (int i = 0; i < 3; ++i)
            r[i].SetFlagsA(r[i].GetFlagsA() & uint8_t(~YParameterFlagsA::Exposed));
        effect.GetInfo().flagsA |= YPluginInfoFlagsA::SampleAccurateEvents;
    };
    auto adapter = MakeConfigurableAdapter();
    EXPECT_EQ(adapter->GetMainIndexTable().GetTotalCount(), 0);
    EXPECT_EQ(adapter->GetParameterCount(), 2); // the preset triggers
    // No modulators, but the effect asks for sample-accurate events.
    EXPECT_TRUE(adapter->IsSampleAccurateEvents());
}
} // namespace
