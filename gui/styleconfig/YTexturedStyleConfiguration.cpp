/*
 * Builds the configuration window of a textured style and applies each choice to the live style at
 * once, so the window's own controls act as the preview. Style and size changes go through
 * ApplySettings, which writes the style's settings to an XML item, overrides the chosen ones,
 * loads the item back and lays the windows out again. Colours and switches are bound directly to
 * the style's own settings and need just ApplyColorSettings. The functions at the end put the
 * window into a non-blocking dialog and report on closing whether anything changed.
 */
#include "gui/styleconfig/YTexturedStyleConfiguration.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "framework/core/YMessage.h"
#include "framework/core/YTranslation.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/styleconfig/YStyleSettingsApply.h"
#include "gui/styles/YStyleAttributes.h"
#include "gui/styles/YStyleSizeSteps.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YColorSelectButton.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSelector.h"

namespace
{
constexpr int32_t kMaxStyleColumns = 4;
constexpr int32_t kPresetsButtonWidth = 1; // the 160-pixel Presets button
constexpr const char* kColorLabels[] = {"Background", "Title & border", "Text & shapes", "Highlights"};
constexpr const char* kColorHelp = "<name>Color button</name> shows a color editor to configure particular color.";
constexpr const char* kInvertHelp = "<name>Invert button</name> toggles between the normal and inverted state, "
                                    "where bright colors become dark and vice versa.";
constexpr const char* kUpperCaseHelp = "<name>Upper-case button</name> enables the upper-case transformation, "
                                       "which makes most labels displayed in upper-case.";
constexpr const char* kOkHelp = "<name><img icon=ok> button</name> accepts the settings and closes the window.";
constexpr const char* kCancelHelp = "<name><img icon=cancel> button</name> cancels any changes.";

// The grid's columns for a count of styles: the whole part of its square
// root, 1 to 4.
int32_t StyleColumns(int32_t count)
{
    // The cast drops the fraction: 8 styles give 2 columns, 10 give 3, and 30 give 5, clamped to
    // 4. The inner max keeps a negative count away from sqrt, whose NaN could not be converted to
    // an integer; a count of 0 ends up as 1 column.
    return std::clamp(int32_t(std::sqrt(double(std::max(count, 0)))), 1, kMaxStyleColumns);
}

// The content gets its data object first, because the icon is set through the writable access that
// ForChange gives to that data.
YContent IconContent(const char* icon)
{
    YContent content(std::make_unique<YContentData>());
    YContentData::ForChange(content).SetStdIcon(ParseStdIconName(icon));
    return content;
}
} // namespace

// The size steps are derived from the style's current scales before the body runs, since the size
// selectors are later linked straight to these two fields.
YTexturedStyleConfiguration::YTexturedStyleConfiguration(YTexturedStyle& style)
    : YBaseStyleConfiguration(nullptr, style), textured_(style), sizeX_(StyleSizeStepOfScale(style.GetResizeX())),
      sizeY_(StyleSizeStepOfScale(style.GetResizeY()))
{
    // Must come before BuildStyleSelector, which takes its items and column count from this list,
    // and before the first SelectStylePresets.
    textured_.ListStyles(styleNames_);

    auto& ok = Make<YButton>("ok", YStdButton::Ok);
    ok.SetModalResult(YModalValue::Ok);
    ok.SetMinimalClientSize(YSize{0, 24});
    ok.SetHelp(YTranslate(kOkHelp));
    auto& cancel = Make<YButton>("cancel", YStdButton::Cancel);
    cancel.SetModalResult(YModalValue::None); // closed by Cancel, after the restore
    cancel.SetMinimalClientSize(YSize{0, 24});
    cancel.SetHelp(YTranslate(kCancelHelp));
    cancel.GetPressEvent().AddHandler(this, &YTexturedStyleConfiguration::OnCancelClicked);
    YLayout& bottom = MakeLayout<YLayoutBottom>();
    bottom.Add(ok);
    bottom.Add(cancel);

    // Creates styles_, which is dereferenced when the client layout is filled below.
    BuildStyleSelector();
    YLayout& client = MakeLayout<YLayoutVertical>();
    client.Add(*styles_);
    client.Add(BuildSizePanel());
    client.Add(BuildColorPanel());

    // Both steps wait until the selector exists with its initial choice, because
    // SelectStylePresets reads the chosen name from it.
    GetPresets().GetSettingsLoadedEvent().AddHandler(this, &YTexturedStyleConfiguration::OnPresetLoaded);
    SelectStylePresets();
}

YTexturedStyleConfiguration::~YTexturedStyleConfiguration() = default;

// Creates the panel in the given child slot, keeping its horizontal layout ratio and setting the
// vertical one to 0.
YPanel& YTexturedStyleConfiguration::MakePanel(YChild<YPanel>& child, const char* identifier, const YString& caption)
{
    YPanel& panel = child.Make(*this, identifier, true);
    panel.SetCaption(caption, YCaptionType::Normal);
    panel.SetLayoutRatio(YPoint{panel.GetLayoutRatio().x, 0});
    return panel;
}

// The selector has no bound value, so the chosen index lives in the selector itself and is read
// back by GetSelectedStyleName.
void YTexturedStyleConfiguration::BuildStyleSelector()
{
    styles_.Make(*this, "Styles", YValueBinding());
    styles_->Options() |= YSelectorOption::Grid;
    styles_->Columns() = StyleColumns(styleNames_.Count());
    styles_->SetMinimalClientSize(YSize{300, 300});
    styles_->SetFont(YStdFont::Large2);
    for (const YString& name : styleNames_)
        styles_->AddItem(YContent::FromText(name));
    const int selected = YStyleSettingsApply::FindName(styleNames_, textured_.GetStyleName());
    // A negative index means the running style's name is not in the list; the selector then keeps
    // its initial state.
    if (selected >= 0)
        styles_->SetSelected(YIntLink::Value(selected), false);
    // Attached after the initial selection, so that merely opening the window cannot reach
    // OnStyleChanged and reset the colours to their defaults.
    styles_->GetChangeEvent().AddHandler(this, &YTexturedStyleConfiguration::OnStyleChanged);
}

YPanel& YTexturedStyleConfiguration::BuildSizePanel()
{
    YPanel& panel = MakePanel(sizePanel_, "size", YTranslate("Size"));
    link_.Make(panel, "Link", IconContent("link"));
    link_->SetSwitchable(true);
    // The switch is linked to linked_ itself, so toggling it needs no handler; OnSizeChanged reads
    // the field at the next size change.
    link_->SetSwitchedLink(YBoolLink::To(linked_));
    panel.MakeLayout<YLayoutRight>().Add(*link_);
    panel.MakeLayout<YLayoutGrid>(2, 0);
    // Takes step by reference because the selector's value is laid over that field: choosing an
    // item changes sizeX_ or sizeY_ directly. It must therefore be given a member, not a local.
    auto sizeChoice = [&](YChild<YSelector>& child, const char* identifier, int& step, const char* label)
    {
        auto& selector = child.Make(panel, identifier,
                                    YValueBinding::Own(std::make_unique<YStyleSizeChoice>(
                                        YValueLink<int>::Over(step), kStyleSizeStepTexts, kStyleSizeStepCount)));
        selector.GetChangeEvent().AddHandler(this, &YTexturedStyleConfiguration::OnSizeChanged);
        CreateLabelledControl(panel, YContent::FromText(label), selector);
    };
    sizeChoice(resizeX_, "resizex", sizeX_, "X");
    sizeChoice(resizeY_, "resizey", sizeY_, "Y");
    return panel;
}

// The colour buttons and switches edit the style's settings in place, so by the time their
// handlers run there is nothing left to copy.
YPanel& YTexturedStyleConfiguration::BuildColorPanel()
{
    YPanel& panel = MakePanel(colorPanel_, "colors", YTranslate("Color settings"));
    GetPresets().BuildPresetsButtonBar(panel, kPresetsButtonWidth, false);
    panel.MakeLayout<YLayoutGrid>(4, 0);
    // The count must match kColorLabels, which is indexed by the same i.
    for (int i = 0; i < 4; ++i)
    {
        auto& button = panel.Make<YColorSelectButton>(YStyleAttributes::NumberedName("maincoloreditor", i),
                                                      YColorLink::To(textured_.MainColorSetting(i)));
        button.SetCaption(YFormat(YTranslate("Main color {0}"), i), YCaptionType::None);
        button.SetMinimalClientSize(YSize{0, 32});
        button.EditFlags().enableSaveState = false;
        button.SetHelp(YTranslate(kColorHelp));
        button.GetChangeEvent().AddHandler(this, &YTexturedStyleConfiguration::OnColorChanged);
        CreateLabelledControl(panel, YContent::FromText(YTranslate(kColorLabels[i])), button);
    }
    AddSwitch(panel, "InvertColors", "Invert", textured_.InvertColorsSetting(), kInvertHelp);
    AddSwitch(panel, "EnableUpperCase", "Upper-case", textured_.EnableUpperCaseSetting(), kUpperCaseHelp);
    return panel;
}

// The button keeps the address of state, so the byte has to outlive the panel; both callers pass a
// setting of the style.
YCaptionButton& YTexturedStyleConfiguration::AddSwitch(YControl& panel, const char* identifier, const char* caption,
                                                       uint8_t& state, const char* help)
{
    auto button = std::make_unique<YCaptionButton>(identifier, YStdIcon(-1), true, &state);
    button->caption = caption;
    button->toolTip = YTranslate(help);
    button->clickEvent.AddHandler(this, &YTexturedStyleConfiguration::OnSwitchClicked);
    // Taken before the move, after which the local pointer is null and the panel owns the button.
    YCaptionButton& added = *button;
    panel.AddCaptionButton(std::move(button));
    return added;
}

// Out-of-range indexes are pulled to the nearest name: with 3 styles, -1 gives the first and 7 the
// last. The empty list returns beforehand, since the clamp would otherwise get an upper bound of
// -1, below its lower one.
YString YTexturedStyleConfiguration::GetSelectedStyleName() const
{
    const int32_t index = styles_->GetSelected();
    if (styleNames_.Count() == 0)
        return YString();
    return styleNames_[std::clamp(index, 0, styleNames_.Count() - 1)];
}

// Applies the selected style and both sizes while carrying over the style's other settings. With
// defaultColors set, the item also asks for the default colours; a size change leaves that request
// out.
void YTexturedStyleConfiguration::ApplySettings(bool defaultColors)
{
    YXMLItem settings("StyleConfiguration");
    // Saved first, so the attributes set below replace the old style name and scales rather than
    // being overwritten by them.
    textured_.SaveSettings(settings);
    settings.SetAttribute("Style", GetSelectedStyleName());
    SetAttributeDouble(settings, "ResizeX", StyleSizeStepScale(sizeX_));
    SetAttributeDouble(settings, "ResizeY", StyleSizeStepScale(sizeY_));
    if (defaultColors)
        settings.SetAttribute("SetDefaultColors", "1");
    // The style must hold the new settings before the windows are laid out, or they would be
    // measured with the old ones.
    YStyleSettingsApply::LoadIntoStyle(textured_, settings);
    MarkChanged();
    YStyleSettingsApply::RelayoutWindowsOf(&textured_);
    SelectStylePresets();
    // A window drawn with another style is not among those laid out.
    if (GetOwnStyle() && GetOwnStyle() != &textured_)
        Update();
}

// Keeps the preset list on the style picked in the selector; runs at construction and after every
// ApplySettings.
void YTexturedStyleConfiguration::SelectStylePresets()
{
    GetPresets().SelectStyle(GetSelectedStyleName());
}

void YTexturedStyleConfiguration::OnStyleChanged(const YOnNotifyParams&)
{
    ApplySettings(true);
}

// The sender has already stored its new step through its link, so the other selector can copy it.
// With the sizes linked and Y moved to step 3, sizeY_ is 3 and resizeX_ is set to 3 as well. This
// has to precede ApplySettings, which reads both steps.
void YTexturedStyleConfiguration::OnSizeChanged(const YOnNotifyParams& params)
{
    if (linked_)
    {
        if (GetNotifySender(params) == resizeY_.Get())
            resizeX_->SetSelected(YIntLink::Value(sizeY_), false);
        else
            resizeY_->SetSelected(YIntLink::Value(sizeX_), false);
    }
    ApplySettings(false);
}

void YTexturedStyleConfiguration::OnColorChanged(const YOnNotifyParams&)
{
    ApplyColorSettings();
}

void YTexturedStyleConfiguration::OnSwitchClicked(const YOnItemParams<YCaptionButton*>&)
{
    ApplyColorSettings();
}

void YTexturedStyleConfiguration::OnCancelClicked(const YOnClickParams&)
{
    Cancel();
}

void YTexturedStyleConfiguration::OnPresetLoaded(const YOnItemParams<YBaseStylePresetManagerBase*>&)
{
    ExecuteOnChange();
}

namespace
{
// The window kept open by a dialog that tells its changed flag when it closed.
std::unique_ptr<YEventTarget> ShowConfiguration(std::unique_ptr<YBaseStyleConfiguration> window, YControl* parent,
                                                YStyle::ConfigureCompletion onClosed)
{
    // The raw pointer is fetched before the window is moved into the dialog, because the local
    // unique_ptr is empty afterwards.
    const YBaseStyleConfiguration* shown = window.get(); // the dialog keeps it while it answers
    return std::make_unique<YNonBlockingDialog>(std::move(window), parent,
                                                [shown, onClosed = std::move(onClosed)](YModalValue /*result*/)
                                                {
                                                    // The modal result is ignored: the caller learns
                                                    // from the window's changed flag, not from which
                                                    // button closed it. An empty completion is simply
                                                    // skipped.
                                                    if (onClosed)
                                                        onClosed(shown->IsChanged());
                                                });
}
} // namespace

// The caller owns the returned dialog object. The parent goes to the dialog alone; the
// configuration window itself is constructed with a null parent.
std::unique_ptr<YEventTarget> ConfigureTexturedStyle(YTexturedStyle& style, YControl* parent,
                                                     YStyle::ConfigureCompletion onClosed)
{
    return ShowConfiguration(std::make_unique<YTexturedStyleConfiguration>(style), parent, std::move(onClosed));
}

// Unlike the textured variant, this hands the parent both to the configuration window and to the
// dialog.
std::unique_ptr<YEventTarget> ConfigureBaseStyle(YBaseStyle& style, YControl* parent,
                                                 YStyle::ConfigureCompletion onClosed)
{
    return ShowConfiguration(std::make_unique<YBaseStyleConfiguration>(parent, style), parent, std::move(onClosed));
}
