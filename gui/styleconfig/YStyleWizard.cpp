/*
 * Runs a five-page wizard that shows style, colour scheme and size choices on itself. The
 * selectors' handlers write into settings_, and ApplySettings loads that item into the wizard's
 * own style, so the sample controls change at once. The editor mode is only noted. When the dialog
 * ends with Ok, ApplyToEveryWindow puts the same settings into the running style.
 * OfferStyleWizardWindow ties the preview style, the window and the callback together in one
 * session object.
 */
#include "gui/styleconfig/YStyleWizard.h"

#include <algorithm>
#include <cstring>

#include "framework/core/YEnumNameTable.h"
#include "framework/core/YGuiEnumNames.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/values/YValueFrequency.h"
#include "framework/values/YValueUnitKinds.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/styleconfig/YStaticInfoPanel.h"
#include "gui/styleconfig/YStyleSettingsApply.h"
#include "gui/styleconfig/YStyleWizardTexts.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/styles/YStyleAttributes.h"
#include "gui/styles/YStyleSizeSteps.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSelector.h"
#include "gui/widgets/YTimeLine.h"
#include "gui/widgets/YValueControlCreation.h"
#include "gui/window/YWindows.h"

namespace
{
constexpr const char* kPageTitles[] = {"Introduction", "Style", "Size", "Editor mode", "Tips"};
constexpr const char* kDefaultScheme = "Default color scheme";
constexpr uint8_t kCloseButtonOnly = 1;

YContent Markup(const char* markup)
{
    YContent content(std::make_unique<YContentData>());
    YContentData::ForChange(content).SetSTMLText(markup);
    return content;
}

YSelector& MakeSelector(YChild<YSelector>& child, YControl& page, const char* identifier, YValueBinding value,
                        YStdFont font, int32_t minimalHeight)
{
    auto& selector = child.Make(page, identifier, std::move(value));
    selector.SetFont(font);
    selector.SetMinimalClientSize(YSize{0, minimalHeight});
    page.MakeLayout<YLayoutTop>().Add(selector);
    return selector;
}
} // namespace

YStyleWizard::YStyleWizard(const YString& identifier, YStyle* previewStyle)
    : YWizardWindow(nullptr, identifier, YString()), previewStyle_(previewStyle)
{
    // Set before the pages are built, because BuildStylePage asks the current style for the list
    // of style names.
    if (previewStyle_)
        SetStyle(previewStyle_);
    // A window of its own: a caption to move it by and a close button.
    SetCaption(YTranslate("User interface configuration wizard"), YCaptionType::Normal);
    SetCaptionButtonSet(kCloseButtonOnly);
    EditFlags().moveToScreenCenter = true;
    EditFlags().autoSaveState = false;
    // The page numbers 0 to 4 used below follow the order of these titles.
    for (const char* title : kPageTitles)
        AddPage(YContent::FromText(title));
    BuildPages(false);
    GetTimeLine().SetFont(YStdFont::Large1);

    // Parsed once and loaded into both the style page and the size page, so the two show the same
    // sample.
    YXMLItem demonstration;
    {
        YMemoryStream stream;
        const char* text = YStyleWizardTexts::kDemonstration;
        stream.Write(text, int32_t(std::strlen(text)));
        // Writing leaves the position at the end, so the loader needs the stream back at its
        // start.
        stream.Seek(0, YStream::kSeekFromStart);
        demonstration.LoadCompressedOrPlain(stream);
    }
    SetPageClient(GetPage(0), GetPage(0).Make<YStaticInfoPanel>("Info", YStyleWizardTexts::kIntroduction));
    BuildStylePage(GetPage(1), demonstration);
    BuildSizePage(GetPage(2), demonstration);
    BuildEditorModePage(GetPage(3));
    SetPageClient(GetPage(4), GetPage(4).Make<YStaticInfoPanel>("Tips", YStyleWizardTexts::kTips));

    if (YWindows* windows = YWindows::GetInstance())
    {
        FitPreviewToScreen();
        // Gives ChooseInitialSettings the present configuration to start from. Without a window
        // manager settings_ stays empty, and the choices fall back to scheme 0 and the default
        // size.
        windows->StoreStyleConfiguration(settings_);
    }
    // Comes last because it needs both the filled settings and the selectors made by the page
    // builders.
    ChooseInitialSettings();
}

void YStyleWizard::FitPreviewToScreen()
{
    // Only a style of its own: the running style is the editors', which
    // fit themselves.
    if (YWindows* windows = YWindows::GetInstance(); windows && previewStyle_)
        windows->EnsureWindowFitsTheScreen(*this, false, YSize{0, 0}, YWindows::EditorModeHandler());
}

YStyleWizard::~YStyleWizard() = default;

void YStyleWizard::SetPageClient(YControl& page, YControl& client)
{
    page.SetClientControl(&client);
}

void YStyleWizard::BuildStylePage(YControl& page, YXMLItem& demonstration)
{
    CurrentStyle().ListStyles(styleNames_);
    // A selector item's number is used as an index into styleNames_, so the list is shortened
    // before the items are added and from its end, which keeps the two in step.
    while (styleNames_.Count() > kMaxStyles)
        styleNames_.RemoveAt(styleNames_.Count() - 1);
    MakeSelector(styleSelector_, page, "StyleSelector", YValueBinding(), YStdFont::Large2, 80);
    for (const YString& name : styleNames_)
        styleSelector_->AddItem(YContent::FromText(name));
    styleSelector_->GetChangeEvent().AddHandler(this, &YStyleWizard::OnStyleChanged);
    MakeSelector(schemeSelector_, page, "ColorSchemeSelector", YValueBinding(), YStdFont::Large1, 40);
    // Style and scheme share one handler, since it reads both selectors and a change of style also
    // changes the list of schemes.
    schemeSelector_->GetChangeEvent().AddHandler(this, &YStyleWizard::OnStyleChanged);
    AddShow(page, demonstration);
}

void YStyleWizard::BuildSizePage(YControl& page, YXMLItem& demonstration)
{
    // This selector is bound to size_ through the choice value, which brings the step texts. That
    // is why no items are added here and why OnSizeChanged reads size_, not the selector.
    MakeSelector(sizeSelector_, page, "ResizeSelector",
                 YValueBinding::Own(std::make_unique<YStyleSizeChoice>(YValueLink<int>::Over(size_),
                                                                       kStyleSizeStepTexts, kStyleSizeStepCount)),
                 YStdFont::Large3, 80);
    sizeSelector_->GetChangeEvent().AddHandler(this, &YStyleWizard::OnSizeChanged);
    AddShow(page, demonstration);
}

void YStyleWizard::BuildEditorModePage(YControl& page)
{
    MakeSelector(modeSelector_, page, "EditorModeSelector", YValueBinding(), YStdFont::Large3, 0);
    // The order matters: OnEditorModeChanged uses the item's number as an index into
    // kEditorControlKindNames.
    for (const char* markup : YStyleWizardTexts::kEditorModes)
        modeSelector_->AddItem(Markup(markup));
    modeSelector_->GetChangeEvent().AddHandler(this, &YStyleWizard::OnEditorModeChanged);

    // These sample values are views of the wizard's own members. They are filled in before the
    // panels because the controls bind to the objects; held by pointer, the objects stay in place
    // while the vector grows.
    values_.push_back(std::make_unique<YValuePercents>(YValueLink<double>::Over(percents_), 0.0, 1.0));
    values_.push_back(std::make_unique<YValueVolume>(YValueLink<double>::Over(volume_), 0.0, 1.0));
    values_.push_back(std::make_unique<YValuePan>(YValueLink<double>::Over(panorama_), -1.0, 1.0));
    values_.push_back(std::make_unique<YValueFrequency>(YValueLink<double>::Over(frequency_), 20.0, 20000.0));
    constexpr const char* kValueNames[] = {"Percents", "Volume", "Panorama", "Frequency"};

    YLayout& row = page.MakeLayout<YLayoutHorizontal>();
    // Each of the three panels shows the same four values with another kind of control, so a
    // change made in one panel concerns the matching controls in the others.
    for (int32_t mode = 0; mode < 3; ++mode)
    {
        auto& panel = modePanels_[size_t(mode)].Make(page, YStyleAttributes::NumberedName("EditorMode", mode), true);
        panel.SetCaption(kEditorControlKindNames[mode], YCaptionType::Normal);
        panel.SetLayoutRatio(YPoint{panel.GetLayoutRatio().x, 0});
        panel.SetLayoutPlacement(YPlacement::CenterCenter);
        panel.MakeLayout<YLayoutGrid>(2, 0);
        for (size_t i = 0; i < values_.size(); ++i)
            if (YControl* control =
                    CreateValueControl(panel, YValueControlKind(mode), YContent::FromText(YTranslate(kValueNames[i])),
                                       kValueNames[i], YValueBinding::To(*values_[i])))
                AddValueControl(*control);
        row.Add(panel);
    }
}

void YStyleWizard::AddShow(YControl& page, YXMLItem& demonstration)
{
    auto& show = page.Make<YContainer>("Show");
    show.LoadFromXML(demonstration);
    // Set after loading, so these properties win over what the demonstration item says about them.
    show.SetControlType(YControlType::Window);
    show.SetDefaultSizeByStyle();
    show.SetLayoutBorder(YPoint{30, 30});
    page.SetClientControl(&show);
}

void YStyleWizard::AddValueControl(YControl& control)
{
    valueControls_.push_back(&control);
    control.GetChangeEvent().AddHandler(this, &YStyleWizard::OnValueChanged);
}

YStyle& YStyleWizard::CurrentStyle() const
{
    return GetStyle();
}

void YStyleWizard::ChooseInitialSettings()
{
    const int styleIndex =
        YStyleSettingsApply::FindName(styleNames_, settings_.GetAttributeWithDefault("Style", YString()));
    // A name that is not in the list gives -1 and leaves the selector alone; FillColorSchemes then
    // uses the first style.
    if (styleIndex >= 0)
        styleSelector_->SetSelected(YIntLink::Value(styleIndex), false);
    presets_.SetStyle(dynamic_cast<YBaseStyle*>(&CurrentStyle()));
    // The schemes depend on the style chosen above, and the stored scheme number can only be
    // selected once they are listed.
    FillColorSchemes();
    schemeSelector_->SetSelected(
        YIntLink::Value(YStyleAttributes::TextToInteger(settings_.GetAttributeWithDefault("ColorScheme", "0"))), false);
    // ResizeX stands for both directions, because OnSizeChanged writes one scale to both.
    const int32_t step = settings_.HasAttribute("ResizeX")
                             ? StyleSizeStepOfScale(YStyleAttributes::ReadNumber(settings_, "ResizeX", 1.0))
                             : kDefaultStyleSizeStep;
    sizeSelector_->SetSelected(YIntLink::Value(step), false);
    modeSelector_->SetSelected(YIntLink::Value(int32_t(YWindows::GetEditorMode())), false);
}

void YStyleWizard::FillColorSchemes()
{
    if (styleNames_.Count() > 0)
    {
        // No selection counts as the first style: with 3 names, -1 becomes 0 and 5 becomes 2. The
        // check for an empty list is needed because the upper bound would be -1, below the lower
        // one, which std::clamp does not allow.
        presets_.SelectStyle(styleNames_[std::clamp(styleSelector_->GetSelected(), 0, styleNames_.Count() - 1)]);
        schemeSource_ = &presets_;
        presets_.LoadPresetStore();
        std::vector<YContent> swatches;
        presets_.CollectPresetSwatches(swatches, kMaxColorSchemes);
        // Read before the items are cleared, so that the same scheme number can be selected again
        // in the new list.
        const int32_t noted = schemeSelector_->GetSelected();
        schemeSelector_->ClearItems();
        for (const YContent& swatch : swatches)
            schemeSelector_->AddItem(swatch);
        schemeSelector_->SetSelected(YIntLink::Value(noted), false);
    }
    // Keeps at least one item in the selector when the style offers no presets.
    if (schemeSelector_->GetChoiceCount() == 0)
        schemeSelector_->AddItem(YContent::FromText(kDefaultScheme));
}

void YStyleWizard::ApplySettings()
{
    // The style is rebuilt first, then its windows are laid out with the new measures, and only
    // then can the wizard be fitted to the screen.
    YStyleSettingsApply::LoadIntoStyle(CurrentStyle(), settings_);
    EditFlags().moveToScreenCenter = true;
    YStyleSettingsApply::RelayoutWindowsOf(&CurrentStyle());
    FitPreviewToScreen();
}

void YStyleWizard::ApplyToEveryWindow()
{
    YWindows* windows = YWindows::GetInstance();
    if (!windows || !windows->GetStyle())
        return;
    // Handled before the style is loaded and the windows are laid out again. Without the attribute
    // the current mode is kept.
    if (settings_.HasAttribute("EditorMode"))
        YWindows::SetEditorMode(
            YWindows::EditorMode(GetEnumNameTable<kEditorControlKindNames>().Parse(settings_.GetAttribute(), 0)));
    YStyleSettingsApply::LoadIntoStyle(*windows->GetStyle(), settings_);
    YStyleSettingsApply::RelayoutWindowsOf(nullptr);
}

void YStyleWizard::OnStyleChanged(const YOnNotifyParams&)
{
    if (styleNames_.Count() > 0)
        settings_.SetAttribute("Style",
                               styleNames_[std::clamp(styleSelector_->GetSelected(), 0, styleNames_.Count() - 1)]);
    // The list is refilled before the scheme number is read below, so the number stored belongs to
    // the new style's list. No selection is stored as 0.
    FillColorSchemes();
    SetAttributeInteger(settings_, "SetDefaultColors", 1);
    SetAttributeInteger(settings_, "ColorScheme", std::max(schemeSelector_->GetSelected(), 0));
    ApplySettings();
}

void YStyleWizard::OnSizeChanged(const YOnNotifyParams&)
{
    const double scale = StyleSizeStepScale(size_);
    SetAttributeDouble(settings_, "ResizeX", scale);
    SetAttributeDouble(settings_, "ResizeY", scale);
    ApplySettings();
}

void YStyleWizard::OnEditorModeChanged(const YOnNotifyParams&)
{
    // Only noted in the settings; the preview does not change, and the mode is dealt with in
    // ApplyToEveryWindow. The limits match the three editor modes.
    const int32_t mode = std::clamp(modeSelector_->GetSelected(), 0, 2);
    settings_.SetAttribute("EditorMode", kEditorControlKindNames[mode]);
}

void YStyleWizard::OnValueChanged(const YOnNotifyParams&)
{
    // Controls in different panels show the same value, so all of them are redrawn, not just the
    // one that was moved.
    for (YControl* control : valueControls_)
        control->Invalidate();
}

namespace
{
// A shown wizard with the style it previews in, which outlives its window.
struct YStyleWizardSession final : YEventTarget
{
    // Declared before the dialog on purpose: members are destroyed in reverse order, so the window
    // goes while the style it draws with still exists.
    std::unique_ptr<YStyle> previewStyle;
    std::unique_ptr<YNonBlockingDialog> dialog;
};
} // namespace

std::unique_ptr<YEventTarget> OfferStyleWizardWindow(YControl* owner, std::function<void(bool finished)> onFinished)
{
    auto session = std::make_unique<YStyleWizardSession>();
    if (YWindows* windows = YWindows::GetInstance())
        session->previewStyle = windows->MakeStyleLikeCurrent();
    auto wizard = std::make_unique<YStyleWizard>("StyleWizard", session->previewStyle.get());
    // Taken before the wizard is moved into the dialog, for the callback and for the style call
    // further down.
    YStyleWizard* shown = wizard.get();
    session->dialog =
        std::make_unique<YNonBlockingDialog>(std::move(wizard), owner,
                                             [shown, onFinished = std::move(onFinished)](YModalValue result)
                                             {
                                                 const bool finished = result == YModalValue::Ok;
                                                 // Any result other than Ok leaves the running style
                                                 // untouched. The settings are applied before
                                                 // onFinished, so the callback already finds the new
                                                 // style in place.
                                                 if (finished)
                                                     shown->ApplyToEveryWindow();
                                                 // Called for every result, so the caller must pass a
                                                 // real function; an empty one would throw here.
                                                 onFinished(finished);
                                             });
    // Its owner's style came with the owner.
    if (session->previewStyle)
        shown->SetStyle(session->previewStyle.get());
    // The caller has to keep this object while the wizard is shown, because it owns both the
    // dialog and the preview style.
    return session;
}
