/*
 * Builds a window whose controls edit an ADSR's tremolo fields directly through value links.
 * Depth, rate and fade-in go through value objects held by the window, and their change events go
 * to the ADSR editor that opened it. The tempo-sync switcher and the check boxes report to the
 * window itself, which then updates the ADSR. The values are created before the controls that
 * refer to them and are destroyed after them.
 */
#include "gui/graphs/editors/YADSRTremoloShapeSettings.h"

#include "framework/core/YTranslation.h"
#include "framework/dsp/YADSR.h"
#include "framework/values/YValueFrequency.h"
#include "framework/values/YValueScaleSqr.h"
#include "framework/values/YValueUnitKinds.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/graphs/editors/YADSREditorControl.h"
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSwitcher.h"

namespace
{
constexpr int32_t kWindowFlags = 1;
// Kept as a logarithm because the rate field holds one: ten to the power of this number is 6.
constexpr double kDefaultTremoloRate = 0.7781512503836436; // log10(6)

// One check box of the window as data, so that the constructor can build the boxes in a loop.
struct TremoloCheckSpec
{
    const char* identifier;
    const char* caption;
    // A pointer to member names the field without an object; the constructor applies it to the
    // ADSR it was given.
    bool YADSR::*setting;
    const char* help;
};

constexpr TremoloCheckSpec kTremoloChecks[] = {
    {"TremoloInDecayStage", "Tremolo starts in decay stage", &YADSR::TremoloInDecayStage,
     "<name>Tremolo starts in decay stage</name> starts the tremolo already in the decay stage instead of the "
     "sustain stage (off by default). A longer decay and a longer tremolo fade-in are then usual."},
    {"TremoloInReleaseStage", "Tremolo continues in release stage", &YADSR::TremoloInReleaseStage,
     "<name>Tremolo continues in release stage</name> lets the tremolo go on in the release stage instead of "
     "stopping when the release starts (off by default)."},
    {"TremoloRandomPhase", "Random initial phase", &YADSR::TremoloRandomPhase,
     "<name>Random initial phase</name> starts the tremolo with a random phase instead of phase 0, so that notes "
     "played together differ."},
};
} // namespace

YADSRTremoloShapeSettings::YADSRTremoloShapeSettings(YADSREditorControl& owner, YADSR& adsr, YValueControlKind kind)
    : YWindow(nullptr, "TremoloSettings", YTranslate("Tremolo settings"), kWindowFlags), adsr_(adsr)
{
    EditFlags().saveSubControlState = false;
    auto fadeIn = std::make_unique<YValueTimeMS>(YValueLink<double>::Over(adsr.TremoloFadeIn), 0.0, 10.0);
    fadeIn->SetDefaultValue(0.0);
    // The limits are exponents too: with base 10, -2 to 2 covers 0.01 to 100, and the default of
    // about 0.778 lies inside.
    auto rate = std::make_unique<YValueFrequencyLog>(YValueLink<double>::Over(adsr.TremoloRate), -2.0, 2.0);
    rate->SetDefaultValue(kDefaultTremoloRate);
    auto depth = std::make_unique<YValuePercents>(YValueLink<double>::Over(adsr.Tremolo), 0.0, 1.0);
    depth->SetDefaultValue(0.0);
    // The members must be filled before the control table below is built, because its rows
    // dereference them.
    fadeIn_ = std::move(fadeIn);
    rate_ = std::move(rate);
    depth_ = std::move(depth);

    YPanel& panel = settingsPanel_.Make(*this, "Settings", true);
    panel.SetCaption(YTranslate("Tremolo behaviour"), YCaptionType::Normal);
    YLayoutTop& rows = MakeLayout<YLayoutTop>();
    rows.Add(panel);
    YLayoutTop& panelRows = panel.MakeLayout<YLayoutTop>();
    YPanel& values = panel.Make<YPanel>("Values", false);
    panelRows.Add(values);
    values.MakeLayout<YLayoutGrid>(kind == YValueControlKind::Knob ? 6 : 2, 0);
    // Depth and fade-in are shown through scaling wrappers that the bindings own, while the rate
    // is bound to its value directly. The wrappers still refer to the plain values in the members.
    struct
    {
        const char* label;
        const char* identifier;
        YValueBinding value;
        const char* help;
    } controls[] = {
        {"Depth", "Depth", YValueBinding::Own(std::make_unique<YValueScaleSqr>(*depth_)),
         "<name>Depth</name> controls the amount of tremolo mixed in the sustain stage (or potentially before)."},
        {"Rate", "TremoloRate", YValueBinding::To(*rate_),
         "<name>Rate</name> controls the tremolo rate and is relevant only if tempo sync is not used."},
        {"Fade-in", "TremoloFadeIn", YValueBinding::Own(std::make_unique<YValueScalePower<4>>(*fadeIn_)),
         "<name>Fade-in</name> controls the length of the tremolo fade-in. With the random initial phase it avoids "
         "a discontinuity when the tremolo starts."},
    };
    // The rows are taken by non-const reference because each binding is moved out into its
    // control, so a row can be used once.
    for (auto& spec : controls)
    {
        YControl* control =
            CreateValueControl(values, kind, YContent::FromText(spec.label), spec.identifier, std::move(spec.value));
        // A row for which no control was created is skipped, and the remaining rows are still
        // built.
        if (!control)
            continue;
        control->SetHelp(YTranslate(spec.help));
        // These three report to the opening editor and not to this window, so OnBehaviourChanged
        // does not run for them.
        control->GetChangeEvent().AddHandler(&owner, &YADSREditorControl::OnValueChanged);
    }

    YPanel& sync = panel.Make<YPanel>("Sync", false);
    panelRows.Add(sync);
    sync.MakeLayout<YLayoutGrid>(2, 0);
    // The binding owns this value, so it needs no member of the window, unlike the three values
    // above.
    auto& switcher = sync.Make<YSwitcher>(
        "TempoSync", YValueBinding::Own(std::make_unique<YValueTempoSync>(YValueLink<int>::Over(adsr.TempoSync))),
        true);
    CreateLabelledControl(sync, YContent::FromText(YTranslate("Tempo sync")), switcher);
    switcher.SetHelp(YTranslate("<name>Tempo sync</name> lets you synchronize the tremolo to the host's tempo."));
    switcher.GetChangeEvent().AddHandler(this, &YADSRTremoloShapeSettings::OnBehaviourChanged);

    for (const TremoloCheckSpec& spec : kTremoloChecks)
    {
        YPanel& row = panel.Make<YPanel>(YString(), false);
        panelRows.Add(row);
        // The box links to a byte, so the bool is passed as one; the member pointer of the row
        // picks the field within this ADSR.
        auto& check = row.Make<YCheckBox>(spec.identifier, YContent::FromText(spec.caption),
                                          YByteLink::To(reinterpret_cast<uint8_t&>(adsr.*spec.setting)));
        row.MakeLayout<YLayoutTop>().Add(check);
        check.SetHelp(YTranslate(spec.help));
        check.GetChangeEvent().AddHandler(this, &YADSRTremoloShapeSettings::OnBehaviourChanged);
    }

    // An ADSR always has its tremolo wave: the editor works on it in place.
    shapeEditor_.Make(*this, "TremoloShape", YEditLink<YSignalGenerator>::InPlace(adsr.GetTremoloShape()), kind, true);
    shapeEditor_->SetCaption(YTranslate("Tremolo shape"), YCaptionType::Normal);
    SetClientControl(shapeEditor_.Get());
}

// Defaulted here and not in the class, because deleting a unique_ptr<YValue> needs the complete
// type and the header merely declares it.
YADSRTremoloShapeSettings::~YADSRTremoloShapeSettings() = default;

// The control's link writes the field itself, so the handler has no value to copy and ignores its
// parameters; it just lets the ADSR take over the new settings.
void YADSRTremoloShapeSettings::OnBehaviourChanged(const YOnNotifyParams&)
{
    adsr_.Update();
}
