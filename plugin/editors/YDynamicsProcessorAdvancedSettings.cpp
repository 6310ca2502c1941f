/*
 * Builds a window of level detector settings and keeps it in step with a follower and a side chain
 * that other threads also use. The controls work on the window's own copies: these are filled
 * under YSettingsRead, and a changed switch, mode or shape goes back inside a short
 * YSettingsChange scope, after which ExecuteOnChange runs. The constructor reads the state first,
 * then builds the panels, and lastly decides which shape editors show. ShowLoadedShapes and
 * ShowLoadedEqualizer repeat the reading when the state was changed from outside. The follower,
 * settings and side chain must outlive the window.
 */
#include "plugin/editors/YDynamicsProcessorAdvancedSettings.h"

#include "framework/core/YTranslation.h"
#include "framework/dsp/YDynamicsProcessorSideChain.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/equalizer/YEqualizerEditor.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YEnvelopeGraphMenu.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YInfoControls.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YSwitcher.h"
#include "plugin/core/YSettingsAccess.h"

namespace
{
const char* const kSettingsWindowHelp =
    "<name>Advanced settings</name> contains more esoteric and advanced settings of the level detector. These "
    "include various kinds of detector signal preprocessing, attack & release responses and custom shapes, etc.";
// The information line under the prefiltering box's title.
const char* const kPrefilteringInfo = "Weights the detected signal the way the ear hears loudness.";
const char* const kEnableHelp = "<name><img icon=enable> button</name> enables or disables the side-chain "
                                "equalizer. It is disabled by default to lower CPU consumption.";

// The help text of a documentation key; empty without a module.
YString SettingsDocumentation(const char* key)
{
    YModule* module = GetModuleInstance();
    return module ? module->LoadDocumentation(key) : YString();
}

// Both custom modes, plain and logarithmic, use the drawn shape, so either one brings up the shape
// editor. A new mode that uses the drawn shape has to be added here.
bool IsCustom(int32_t mode) noexcept
{
    using Mode = YDynamicsProcessorAdvancedSettings::Mode;
    return mode == int32_t(Mode::Custom) || mode == int32_t(Mode::CustomLogarithmic);
}

YPanel& CaptionPanel(YPanel& panel, const char* caption)
{
    panel.SetCaption(YTranslate(caption), YCaptionType::Normal);
    return panel;
}
} // namespace

YDynamicsProcessorAdvancedSettings::YDynamicsProcessorAdvancedSettings(YDynamicsProcessorFollower& follower,
                                                                       YDynamicsProcessorFollower::Settings& settings,
                                                                       YDynamicsProcessorSideChain& sideChain,
                                                                       YAudioPlugin* plugin, const YString& caption,
                                                                       const YString& name)
    : YWindow(nullptr, name, caption, 0), follower_(follower), settings_(settings), sideChain_(sideChain),
      plugin_(plugin), equalizerCopy_(sideChain.GetEqualizer(), plugin)
{
    {
        // The inner scope ends this read before ReadShapes starts its own, so the two do not nest.
        YSettingsRead read(plugin_);
        equalizerEnabled_ = sideChain_.SideChainEqEnabled ? 1 : 0;
    }
    // Has to come before the panels are built: the mode switchers are bound to the mode numbers
    // read here, and the graphs are given the shape copies.
    ReadShapes();
    SetHelp(YTranslate(kSettingsWindowHelp));
    CreateOkCancelButtonBar(buttons_, *this, true);
    auto* row = &row_.Make(*this, "row");
    SetClientControl(row);
    auto* left = &row->Make<YContainer>("left");
    left->MakeLayout<YLayoutTop>();
    row->MakeLayout<YLayoutLeft>().Add(*left);
    BuildDetectorPanel(*left);
    BuildEnvelopePanel(*left);
    BuildSideChainPanel(*row);
    // Comes after BuildEnvelopePanel, because it uses both shape editors without checking that
    // they exist.
    UpdateShapeEditors();
}

YDynamicsProcessorAdvancedSettings::~YDynamicsProcessorAdvancedSettings() = default;

void YDynamicsProcessorAdvancedSettings::BuildDetectorPanel(YControl& left)
{
    YPanel& panel = CaptionPanel(left.Make<YPanel>("RMS", true), "Signal level detector");
    left.GetLayout(0)->Add(panel);
    auto* grid = &panel.MakeLayout<YLayoutGrid>(2, 0);
    // Each row ties a box to a flag in the settings or the side chain. The flags are kept by
    // address, so OnSwitch can write any of them without knowing which one it is.
    const struct
    {
        const char* identifier;
        const char* caption;
        bool* setting;
        const char* help;
        const char* info; // a title over this line, or a plain caption
    } rows[] = {
        {"TrueRMS", "True RMS", &settings_.TrueRMS, "D_TrueRMS", nullptr},
        {"TrueHold", "True hold", &settings_.TrueHold, "D_TrueHold", nullptr},
        {"DynamicsPsychoAcousticPrefiltering", "Psycho-acoustic prefiltering",
         &sideChain_.DynamicsPsychoAcousticPrefiltering, "D_PsychoAcousticPrefiltering", kPrefilteringInfo},
        {"ThreePhaseFiltering", "Spectral smoothing", &sideChain_.ThreePhaseFiltering, "D_SpectralSmoothing", nullptr},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        // The change handler below keeps a reference to this element, so switches_ needs room for
        // every row and must not move its elements while the boxes exist.
        Switch& entry = switches_[i];
        entry.setting = rows[i].setting;
        bool on = false;
        {
            // The lock covers just the copying of the flag; the box is made after it is released.
            YSettingsRead read(plugin_);
            on = *entry.setting;
        }
        // The box starts from a value, not from a link to the flag, so a click reaches the setting
        // only through OnSwitch, under the change scope.
        const YByteLink state = YByteLink::Value(on ? 1 : 0);
        const YString caption = YTranslate(rows[i].caption);
        // A row with an information line gets the box type that shows a title above it; with the
        // present table that is the prefiltering row alone.
        if (rows[i].info)
            entry.box = &panel.Make<YCheckBoxWithInfo>(rows[i].identifier, caption, YTranslate(rows[i].info), state);
        else
            entry.box = &panel.Make<YCheckBox>(rows[i].identifier, YContent::FromText(caption), state);
        entry.box->SetHelp(SettingsDocumentation(rows[i].help));
        entry.box->GetChangeEvent().AddHandler(this,
                                               [this, &entry](const YOnNotifyParams& /*params*/) { OnSwitch(entry); });
        grid->Add(*entry.box);
    }
}

// Adds a label and then its switcher, in that order, so that they fill one row of the two-column
// grid. The switcher edits the window's mode number and not the setting itself; OnMode carries the
// number over. The ModeValue goes into the caller's member because the switcher stays bound to it
// after this method returns.
YSwitcher& YDynamicsProcessorAdvancedSettings::AddModeSwitcher(YControl& panel, YLayoutGrid& grid, const char* label,
                                                               const char* identifier, int32_t& mode,
                                                               std::unique_ptr<ModeValue>& value, const char* help)
{
    grid.Add(panel.Make<YLabel>(YString(), YContent::FromText(YTranslate(label))));
    value = std::make_unique<ModeValue>(YValueLink<int>::Over(mode));
    auto* switcher = &panel.Make<YSwitcher>(identifier, YValueBinding::To(*value), true);
    switcher->SetHelp(SettingsDocumentation(help));
    switcher->GetChangeEvent().AddHandler(this, &YDynamicsProcessorAdvancedSettings::OnMode);
    grid.Add(*switcher);
    return *switcher;
}

// Makes one editor whose graph works on the copy. The handler captures copy and shape by
// reference, so both have to live as long as the graph can notify.
YGraphEditor& YDynamicsProcessorAdvancedSettings::AddShapeEditor(YChild<YGraphEditor>& handle, YControl& parent,
                                                                 const char* identifier, const char* caption,
                                                                 YEnvelopeGraph& graph, YEnvelope& copy,
                                                                 YEnvelope& shape)
{
    auto* editor = &handle.Make(parent, identifier);
    editor->SetCaption(YTranslate(caption), YCaptionType::Normal);
    editor->SetSizeValue(YSize{kShapeEditorSize, kShapeEditorSize});
    editor->SetMinimalClientSize(YSize{kShapeEditorSize, kShapeEditorSize});
    // A state save or load on a host's thread reads or writes the shape, so
    // the graph edits the copy and each edit goes into the shape as a change.
    graph.SetData(copy);
    graph.SetMenuOpener(&OpenEnvelopeGraphMenu);
    graph.GetNotifyEvent().AddHandler(this,
                                      [this, &copy, &shape](const YOnNotifyParams&)
                                      {
                                          {
                                              YSettingsChange change(plugin_);
                                              shape = copy;
                                          }
                                          // Runs after the change scope has closed, so whatever
                                          // reacts to the change does not run inside it.
                                          ExecuteOnChange();
                                      });
    editor->AddGraph(graph, true);
    return *editor;
}

void YDynamicsProcessorAdvancedSettings::BuildEnvelopePanel(YControl& left)
{
    YPanel& panel = CaptionPanel(left.Make<YPanel>("EnvelopeDetector", true), "Envelope detector");
    left.SetClientControl(&panel);
    auto* grid = &panel.MakeLayout<YLayoutGrid>(2, 0);
    // Both switchers share the OnMode handler; each has its own number and ModeValue.
    attackSwitcher_ =
        &AddModeSwitcher(panel, *grid, "Attack shape", "AttackMode", attackMode_, attackValue_, "D_AttackShape");
    releaseSwitcher_ =
        &AddModeSwitcher(panel, *grid, "Release shape", "ReleaseMode", releaseMode_, releaseValue_, "D_ReleaseShape");
    auto* shapes = &panel.Make<YContainer>("Shapes");
    auto* stack = &shapes->MakeLayout<YLayoutTop>();
    // Both editors are made whatever the modes are. UpdateShapeEditors then shows or hides them,
    // so a mode change never has to build a control.
    AddShapeEditor(attackShape_, *shapes, "AttackShape", "Custom attack shape", attackGraph_, attackShapeCopy_,
                   follower_.customAttackShape);
    AddShapeEditor(releaseShape_, *shapes, "ReleaseShape", "Custom release shape", releaseGraph_, releaseShapeCopy_,
                   follower_.customReleaseShape);
    stack->Add(*attackShape_);
    stack->Add(*releaseShape_);
    panel.SetClientControl(shapes);
}

void YDynamicsProcessorAdvancedSettings::BuildSideChainPanel(YControl& row)
{
    YPanel& panel = CaptionPanel(sideChainPanel_.Make(row, "SideChainEq", true), "Side-chain equalizer");
    row.SetClientControl(&panel);
    {
        // Its sections are made when first edited, from the bands a state
        // load on a host's thread writes under the editor lock.
        YSettingsRead read(plugin_);
        sideChain_.PrepareEqualizer();
    }
    // Blocks filter with the side chain's equaliser and a host's thread saves
    // and loads it, so the editor edits the copy, which publishes each edit.
    YEqualizerEditor& editor = SetupEqualizerEditor(panel, equalizerCopy_);
    editor.SetSizeValue(YSize{kEqualizerEditorSize, kEqualizerEditorSize});
    editor.SetDefaultSizeByStyle();
    equalizerEditor_ = &editor;
    panel.SetClientControl(&editor);
    // The button is given the address of equalizerEnabled_, the same byte that OnEnableEqualizer
    // reads to learn the new state.
    auto button = std::make_unique<YCaptionButton>("Enabled", ParseStdIconName("enable"), true, &equalizerEnabled_);
    button->caption = YTranslate("Enable");
    button->toolTip = YTranslate(kEnableHelp);
    button->clickEvent.AddHandler(this, &YDynamicsProcessorAdvancedSettings::OnEnableEqualizer);
    // The plain pointer is taken before the move, since the panel owns the button from the next
    // line on and the local pointer is then null.
    enableButton_ = button.get();
    panel.AddCaptionButton(std::move(button));
    // Applies the flag read in the constructor, so an equalizer that is off looks disabled from
    // the start.
    ShowEqualizerEnabled();
}

void YDynamicsProcessorAdvancedSettings::ShowEqualizerEnabled()
{
    // The panel's contents look disabled; the panel itself stays enabled, or
    // its enable button could not be pressed again.
    if (YEqualizerEditor* editor = equalizerEditor_.Get())
        editor->SetEnabled(equalizerEnabled_ != 0);
}

// Brings the equalizer page up to date after a load. The flag and the copy are read again first
// and the views refreshed afterwards; the other way round they would draw the bands from before
// the load.
void YDynamicsProcessorAdvancedSettings::ShowLoadedEqualizer()
{
    {
        YSettingsRead read(plugin_);
        equalizerEnabled_ = sideChain_.SideChainEqEnabled ? 1 : 0;
    }
    equalizerCopy_.ReadTarget();
    ShowEqualizerEnabled();
    if (YEqualizerEditor* editor = equalizerEditor_.Get())
        editor->RefreshEqualizerViews();
    Invalidate();
}

// Takes both modes and both shapes under one read, so a load on another thread cannot leave a new
// mode beside an old shape. Whatever the copies held is overwritten; no edit is lost by that, as
// each one was already written to the follower when it was made.
void YDynamicsProcessorAdvancedSettings::ReadShapes()
{
    YSettingsRead read(plugin_);
    attackMode_ = int32_t(settings_.AttackMode);
    releaseMode_ = int32_t(settings_.ReleaseMode);
    attackShapeCopy_ = follower_.customAttackShape;
    releaseShapeCopy_ = follower_.customReleaseShape;
}

// Needs the envelope panel to be built. The mode numbers and shape copies change here without the
// controls taking part, so the switchers and editors are told to redraw. ExecuteOnChange is not
// called, since nothing was edited.
void YDynamicsProcessorAdvancedSettings::ShowLoadedShapes()
{
    ReadShapes();
    UpdateShapeEditors();
    attackSwitcher_->Invalidate();
    releaseSwitcher_->Invalidate();
    attackShape_->Repaint();
    releaseShape_->Repaint();
}

// Goes by the window's mode numbers and not the settings, so it needs no lock, but the numbers
// must be current when it is called.
void YDynamicsProcessorAdvancedSettings::UpdateShapeEditors()
{
    attackShape_->SetVisible(IsCustom(attackMode_));
    releaseShape_->SetVisible(IsCustom(releaseMode_));
}

void YDynamicsProcessorAdvancedSettings::OnSwitch(const Switch& entry)
{
    {
        YSettingsChange change(plugin_);
        *entry.setting = entry.box->GetState() != 0;
    }
    ExecuteOnChange();
}

// Serves both switchers and does not ask which one changed, so it writes both modes. Changing the
// attack also rewrites the release from its number, which is why the numbers have to be read again
// after a load. The casts convert nothing, so the numbers ModeValue writes must be those of Mode.
void YDynamicsProcessorAdvancedSettings::OnMode(const YOnNotifyParams& /*params*/)
{
    {
        YSettingsChange change(plugin_);
        settings_.AttackMode = Mode(attackMode_);
        settings_.ReleaseMode = Mode(releaseMode_);
    }
    // An editor appears or vanishes at once, for example when the attack goes from a built-in mode
    // to Custom.
    UpdateShapeEditors();
    ExecuteOnChange();
}

void YDynamicsProcessorAdvancedSettings::OnEnableEqualizer(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    {
        YSettingsChange change(plugin_);
        // Compares with zero because the button's state is a byte while the side chain keeps a
        // bool.
        sideChain_.SideChainEqEnabled = equalizerEnabled_ != 0;
    }
    ShowEqualizerEnabled();
    Relayout();
    ExecuteOnChange();
}
