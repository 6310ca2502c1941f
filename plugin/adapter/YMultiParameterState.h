#pragma once

#include <array>
#include <cstdint>

#include "framework/core/YString.h"
#include "plugin/adapter/YParameterTarget.h"
#include "plugin/core/YPluginParameterInfo.h"

class YAudioPlugin;
class YAutomationAdapter;
struct YStoreContext;

// What a multiparameter keeps and how its position reaches its targets: the
// settings the state document holds, the target list, and the rules that
// turn the position into target values, texts and back. The modulation's
// multiparameter object owns one (through YAdapterMultiParameter) and moves
// it per block.
//
// Threads: settings change on the main thread under the plug-in's locks; the
// target list and every application run under MultiParameterLock (any
// thread, re-entrant).
class YMultiParameterState
{
public:
    enum Mode : int32_t
    {
        Normal = 0,
        Switch = 1,
        Trigger = 2,
        Banks = 3,
    };
    enum ValueMode : int32_t
    {
        Percents = 0,
        ByFirstParameter = 1,
    };

    YMultiParameterState();
    YMultiParameterState(const YMultiParameterState&) = delete;
    YMultiParameterState& operator=(const YMultiParameterState&) = delete;

    // Keeps only the first target, switched off, and returns the values to
    // their defaults.
    void Reset();
    // The element of one multiparameter (both directions); plugin resolves
    // the target names on load.
    void Store(const YStoreContext& context, YAudioPlugin& plugin);

    // Sends the position (or the switch value) to every enabled target;
    // with sendAutomation the multiparameter's own value goes to the host.
    void ApplyValue(bool sendAutomation);
    // Copies the automatable values of targets 2 to 4 into those targets.
    void SyncTargetValues();
    double PositionToTargetValue(double position);
    double FindPositionForValue(double value, double tolerance, double low, double high);
    YString GetValueText();
    void SetValueFromText(const YString& text);
    // The position the targets follow (its ramp value while ramping).
    double GetPosition() const noexcept { return position.GetEffectiveFloat(); }

    YAudioPlugin* owner = nullptr;                  // not owned
    YAutomationAdapter* automationObject = nullptr; // its own parameter object; not owned
    YString name;                                   // "Name"
    YPluginParameterInfo enabled;                   // "Enabled"
    YString group;                                  // "Group"
    bool guiSize = true;                            // "GUISize"
    bool guiSameRow = false;                        // "GUISameRow"
    int32_t mode = Normal;                          // "Mode"
    int32_t valueMode = Percents;                   // "ValueMode"
    YPluginParameterInfo switchTime;                // "SwitchTime", seconds
    YPluginParameterInfo speed;                     // "Speed"
    YPluginParameterInfo position;                  // "Value"
    double defaultValue = 0.5;                      // "DefaultValue"
    YString currentPresetID;                        // "CurrentPresetID"
    YString currentPresetName;                      // "CurrentPresetName"
    int32_t bankCount = 4;                          // "BankCount", 1..33
    YParameterTargetList targets;

    // Running state.
    double switchValue = 0.0;
    bool switching = false;
    int32_t switchDirection = 0;
    bool on = true; // the position is at least one half
    double lastApplied = 0.5;
    bool applying = false;
    bool held = false;
    // Automatable copies of Value, MaxValue and Range of targets 2 to 4, and
    // the values last copied into them.
    std::array<std::array<YPluginParameterInfo, 3>, 3> targetValues;
    std::array<double, 9> targetValueCache{};

private:
    void StoreTargets(const YStoreContext& context, YAudioPlugin& plugin);
    void StoreTarget(YParameterTarget& target, const YStoreContext& context, YAudioPlugin& plugin);
    void SetupValues();
};
