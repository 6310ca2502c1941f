/*
 * Loads a parsed document into one parameter group of a small plug-in and checks what the load
 * left behind. A refused load must leave the group's saved tree as it was, and the range checks
 * run after a refusal too. The group is then saved, loaded into a second effect and saved again,
 * and both saved trees must match.
 */
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "framework/core/YException.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/FuzzXML.h"
#include "fuzz/framework/platform/XMLParserFuzzing.h"
#include "plugin/core/YPlugin.h"
#include "plugin/core/YPluginParameterInfo.h"
#include "plugin/presets/YParameterGroupPresetManager.h"

inline constexpr size_t kGroupPresetFuzzMaxBytes = size_t(1) << 16;
inline constexpr const char* kGroupPresetFuzzModes[] = {"Soft", "Hard", "Tape"};

// An effect with a numbered group of every kind of record, a sub-group
// inside it, and a record after it that group loads never touch.
class GroupPresetFuzzEffect final : public YPlugin
{
public:
    // The order is the layout under test: the first group runs from Header to Rate, and NextGroup
    // ends it. kCount sizes both the array and the published parameter count.
    enum Index : int32_t
    {
        Header,
        Depth,
        Steps,
        Mode,
        Invert,
        Label,
        SubGroup,
        Rate,
        NextGroup,
        Outside,
        kCount
    };

    GroupPresetFuzzEffect()
    {
        YPluginParameterInfo* r = records_;
        r[Header].SetupGroupHeader("Voice", "", false, "Voice 1", &enable_);
        r[Header].flagsB |= YParameterFlagsB::StoresCollapsed;
        r[Depth].SetupFloat("Depth", "Depth 1", "", "", nullptr, -1.0, 1.0, 0.25);
        r[Steps].SetupInt("Steps", "Steps 1", "", 1, 32, 8, "", nullptr);
        r[Mode].type = YPluginParameterType::Enumeration;
        r[Mode].id = "Mode 1";
        r[Mode].asEnum = {kGroupPresetFuzzModes, 3, 1, 1};
        r[Mode].SetEnumIndex(1);
        r[Invert].SetupBool("Invert", "Invert 1", "", false, 1);
        r[Label].type = YPluginParameterType::Text;
        r[Label].id = "Label 1";
        r[SubGroup].SetupGroupHeader("Motion", "", false, "Motion 1", &subEnable_);
        // Without this flag the Motion header stays inside Voice 1 instead of opening a group of
        // its own, so Rate belongs to the loaded group as well. The cast brings the complement, an
        // int after promotion, back to the flag byte.
        r[SubGroup].flagsD &= uint8_t(~YParameterFlagsD::StartsGroup);
        r[Rate].SetupFloat("Rate", "Rate 1", "", "", nullptr, 0.0, 20.0, 2.0);
        // Shares the name "Voice" with the first header but not its id, so a load that ran on past
        // Rate would reach a similar group.
        r[NextGroup].SetupGroupHeader("Voice", "", false, "Voice 2", &nextEnable_);
        r[Outside].SetupFloat("Outside", "Outside", "", "", nullptr, 0.0, 1.0, 0.75);
        // The info points into this object's own array, so the records live exactly as long as the
        // effect.
        GetInfo().parameters = records_;
        GetInfo().parameterCount = kCount;
    }
    ~GroupPresetFuzzEffect() override
    {
        // records_ is destroyed before the base class destructor runs, so the base must not be
        // left with a pointer to it.
        GetInfo().parameters = nullptr;
        GetInfo().parameterCount = 0;
    }

    YPluginParameterInfo& Record(int32_t index) noexcept { return records_[index]; }

private:
    std::atomic<uint8_t> enable_{1};
    std::atomic<uint8_t> subEnable_{0};
    std::atomic<uint8_t> nextEnable_{1};
    YPluginParameterInfo records_[kCount];
};

// A group preset or clipboard text through the group's load hook: data of
// another owner is refused with a YException and changes nothing; whatever
// loads lies in the records' ranges, never reaches past the group, and what
// is written reads back to the same element.
inline void FuzzGroupPreset(const uint8_t* data, size_t size)
{
    YXMLItem root;
    if (!LoadFuzzXML(data, size, kGroupPresetFuzzMaxBytes, root))
        return;
    using Fx = GroupPresetFuzzEffect;
    Fx effect;
    YParameterGroupPresetManager* manager = AttachGroupPresetManager(effect, Fx::Header, "FuzzGroup", true);
    FuzzCheck(manager != nullptr, "no manager for a group header");
    YXMLItem before("preset");
    effect.SaveParameterGroup(Fx::Header, before);
    try
    {
        manager->GetOwner().LoadPreset(root, nullptr);
    }
    catch (const YOutOfMemory&)
    {
        // Handlers are tried in order, so this one comes first to keep a lack of memory from being
        // judged as a refusal.
        throw;
    }
    catch (const YException& refusal)
    {
        RethrowUnlessExpected(refusal, {"The preset holds no settings of this parameter group."});
        YXMLItem after("preset");
        effect.SaveParameterGroup(Fx::Header, after);
        FuzzCheck(SameTrees(before, after), "a refused preset changed the group");
    }
    const double depth = effect.Record(Fx::Depth).GetFloatValue();
    const double rate = effect.Record(Fx::Rate).GetFloatValue();
    // A NaN fails both comparisons, so it is reported here too.
    FuzzCheck(depth >= -1.0 && depth <= 1.0, "depth out of range");
    FuzzCheck(rate >= 0.0 && rate <= 20.0, "rate out of range");
    FuzzCheck(effect.Record(Fx::Steps).GetIntValue() >= 1 && effect.Record(Fx::Steps).GetIntValue() <= 32,
              "steps out of range");
    FuzzCheck(effect.Record(Fx::Mode).GetEnumIndex() >= 0 && effect.Record(Fx::Mode).GetEnumIndex() < 3,
              "mode out of range");
    // 0.75 is exact in binary, so comparing for equality is sound.
    FuzzCheck(effect.Record(Fx::Outside).GetFloatValue() == 0.75, "a group load reached past the group");

    YXMLItem first("preset");
    manager->GetOwner().SavePreset(first, 0, nullptr, true);
    Fx reloaded;
    YParameterGroupPresetManager* reloadedManager = AttachGroupPresetManager(reloaded, Fx::Header, "FuzzGroup", true);
    // No handler surrounds this load: a refusal of the group's own output ends the run as an
    // error.
    reloadedManager->GetOwner().LoadPreset(first, nullptr);
    YXMLItem second("preset");
    reloadedManager->GetOwner().SavePreset(second, 0, nullptr, true);
    FuzzCheck(SameTrees(first, second), "written settings read back differently");
}
