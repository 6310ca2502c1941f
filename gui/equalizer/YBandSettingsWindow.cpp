/*
 * Builds the controls for one band and carries edits between them and the band. The value controls
 * write to the band through links, and their change events end in ApplyEdit, which clamps the band
 * and has the filters updated. The linear switch and the harmonic flags are bools in the band but
 * bytes in the controls, so they are mirrored in linear_ and harmonicCells_ and copied by hand in
 * both directions. When the band changes from outside the controls, as by a paste or a loaded
 * file, the mirrors are filled first, then the edit is applied, then the controls are refreshed.
 */
#include "gui/equalizer/YBandSettingsWindow.h"

#include <cmath>

#include "framework/core/YException.h"
#include "framework/core/YStringFormatter.h"
#include "framework/core/YTranslation.h"
#include "framework/dsp/YEqualizerBandTransfer.h"
#include "framework/dsp/YEqualizerFilterTypes.h"
#include "framework/module/YAlertResponder.h"
#include "framework/values/YValueFrequency.h"
#include "framework/values/YValueList.h"
#include "framework/values/YValueUnitKinds.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutOccupyBorder.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/stml/YSTML.h"
#include "gui/equalizer/YEqualizerBandImages.h"
#include "gui/equalizer/YEqualizerEditor.h"
#include "gui/equalizer/YValueQ.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckGrid.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSwitcher.h"
#include "gui/widgets/YValueControlCreation.h"

namespace
{
using Eq = YEqualizerBase;

constexpr YValueControlKind kValueKind = YValueControlKind::ValueButton;
// Orders are stored from 0 to kMaxOrder, both included, hence one more than the maximum.
constexpr int32_t kOrderCount = Eq::kMaxOrder + 1;
constexpr int32_t kTypeButtonHeight = 35;
constexpr int32_t kTypeColumnWidth = 100;
constexpr int32_t kPanelGap = 4; // the border between the type column and the panels, and between those
constexpr int32_t kHarmonicsWidth = 450;

const char* const kWindowHelp =
    "<name>Band settings window</name> contains settings for the particular band and can be displayed by "
    "right-clicking on a band or from a band list (if provided). The list on the left selects the filter type, "
    "the options on the right set it up.";
const char* const kInvertHelp = "<name>Invert gain</name> inverts the gain of the band, e.g. makes -6dB from +6dB.";
const char* const kLinearHelp = "<name>Linear button</name> enables the linear harmonics spacing.";
const char* const kGridHelp = "<name>Harmonics grid</name> is useful to manually turn on/off particular harmonics.";

// Gives both panels the same caption style and grid. The caption is translated here, so callers
// pass the untranslated text.
YPanel& MakePanel(YChild<YPanel>& handle, YControl& parent, const char* identifier, const char* caption)
{
    YPanel& panel = handle.Make(parent, identifier, true);
    panel.SetCaption(YTranslate(caption), YCaptionType::Normal);
    panel.MakeLayout<YLayoutGrid>(2, 0);
    return panel;
}
} // namespace

// The band index counts from 0 and the caption from 1: band 0 is titled as band 1. The window
// keeps a reference to the band itself, not a copy, so every edit reaches the equaliser's own
// data.
YBandSettingsWindow::YBandSettingsWindow(YEqualizerBase& equalizer, int32_t band, YEqualizerEditor* editor)
    : YWindow(nullptr, "EqBandSettings",
              YStringFormatter(YTranslate("Band {0} settings")).ArgInteger(band + 1).GetText(), 1),
      equalizer_(equalizer), band_(equalizer.GetBand(band)), index_(band)
{
    editor_ = editor;
    // Also without a window system (documentation, tests) the window has its caption.
    if (GetCaption().IsEmpty())
        SetCaption(YStringFormatter(YTranslate("Band {0} settings")).ArgInteger(band + 1).GetText(),
                   YCaptionType::Large);
    SetHelp(YTranslate(kWindowHelp));
    const auto addCaptionButton =
        [&](YControl& owner, const char* identifier, const char* icon, const char* caption, uint8_t* state)
    {
        // A button given a state byte works on that byte directly; this is how the "Linear" button
        // shares linear_ with OnCaptionButton.
        auto button = std::make_unique<YCaptionButton>(identifier, ParseStdIconName(icon), state != nullptr, state);
        if (caption)
            button->caption = YTranslate(caption);
        button->clickEvent.AddHandler(this, &YBandSettingsWindow::OnCaptionButton);
        // The reference is taken before the move, which leaves the unique_ptr empty; it lets
        // callers set a flag or tool tip on the button they have just added.
        YCaptionButton& added = *button;
        owner.AddCaptionButton(std::move(button));
        return &added;
    };
    addCaptionButton(*this, "copy", "clipboardcopy", nullptr, nullptr);
    addCaptionButton(*this, "paste", "clipboardpaste", nullptr, nullptr)->flags |= YCaptionButton::kGapBefore;

    BuildTypeColumn();
    BuildGeneralPanel();
    // The general panel is reached through the first value control, so this must follow
    // BuildGeneralPanel, which fills values_.
    YControl& general = *values_.front()->GetParent();
    addCaptionButton(general, "InvertGain", "", "Invert gain", nullptr)->toolTip = YTranslate(kInvertHelp);
    BuildHarmonicsPanel();
    // Set before the button receives the address, so that it starts with the band's state.
    linear_ = band_.harmonics.Linear ? 1 : 0;
    // The last value control belongs to the harmonics panel only because BuildHarmonicsPanel ran
    // just before; a value added to another panel in between would put the button in the wrong
    // caption.
    YControl& harmonics = *values_.back()->GetParent();
    addCaptionButton(harmonics, "Linear", "", "Linear", &linear_)->toolTip = YTranslate(kLinearHelp);
    CreateOkCancelButtonBar(buttons_, *this, false);
    // Comes last because it uses the type buttons and the order, gain and Q controls, which are
    // null until the build methods have run.
    RefreshTypeButtons();
}

YBandSettingsWindow::~YBandSettingsWindow() = default;

void YBandSettingsWindow::BuildTypeColumn()
{
    YControl& column = typeColumn_.Make(*this, "bandtype");
    column.SetMinimalClientSize(YSize{kTypeColumnWidth, 0});
    MakeLayout<YLayoutLeft>().Add(column);
    // A gap between the column and the panels.
    MakeLayout<YLayoutOccupyBorder>(kPanelGap, 0, 0, 0);
    // One line under the other, each line's buttons side by side.
    YLayoutVertical& rows = column.MakeLayout<YLayoutVertical>();
    YControl* row = nullptr;
    for (int32_t type = 0; type < kTypeCount; ++type)
    {
        // A new row at types 0, 1, 3, 5 and 7.
        if ((683 >> type) & 1)
        {
            row = &column.Make<YContainer>(YStringFormatter(YString("{0}")).ArgInteger(type).GetText());
            row->MakeLayout<YLayoutHorizontal>();
            rows.Add(*row);
        }
        // Bit 0 of the mask is set, so type 0 has already made a row and the pointer is not null
        // here. Types 1 and 2 share the second row, 3 and 4 the third.
        YButton& button = row->Make<YButton>(YString(), YContent());
        button.SetMinimalClientSize(YSize{0, kTypeButtonHeight});
        button.GetLeftClickEvent().AddHandler(this, &YBandSettingsWindow::OnTypeClicked);
        button.GetLeftDoubleClickEvent().AddHandler(this, &YBandSettingsWindow::OnTypeDoubleClicked);
        row->GetLayout(0)->Add(button);
        // The position in this array is the filter type; OnTypeClicked finds the type by searching
        // it for the sender.
        typeButtons_[size_t(type)] = &button;
    }
}

// Binds a control to a value that the window keeps alive in ownedValues_, since the binding only
// refers to it. The value is on the heap, so the reference stays good when the vector grows.
// Controls added here are also listed in values_, which RefreshValues redraws.
YControl& YBandSettingsWindow::AddValue(YControl& panel, const char* label, const char* identifier,
                                        std::unique_ptr<YValue> value)
{
    YValue& bound = *value;
    ownedValues_.push_back(std::move(value));
    YControl* control = CreateValueControl(panel, kValueKind, YContent::FromText(YTranslate(label)), identifier,
                                           YValueBinding::To(bound));
    control->GetChangeEvent().AddHandler(this, &YBandSettingsWindow::OnValueChanged);
    values_.push_back(control);
    return *control;
}

void YBandSettingsWindow::BuildGeneralPanel()
{
    YPanel& panel = MakePanel(generalPanel_, *this, "settings", "General");
    MakeLayout<YLayoutTop>().Add(panel);
    auto frequency = std::make_unique<YValueFrequencyLog>(YValueLink<double>::Over(band_.X), Eq::kMinX, Eq::kMaxX);
    AddValue(panel, "Frequency", "freq", std::move(frequency));
    q_ = &AddValue(panel, "Q", "Q", std::make_unique<YValueQ>(band_));
    auto gain = std::make_unique<YValueDouble>(YValueLink<double>::Over(band_.Y), Eq::kMinGain, Eq::kMaxGain);
    gain_ = &AddValue(panel, "Gain", "Gain", std::move(gain));

    // Each order adds 12 dB per octave: stored order 0 reads 12 dB/oct and stored order 3 reads 48
    // dB/oct.
    for (int32_t i = 0; i < kOrderCount; ++i)
        orderNames_.Add(YStringFormatter(YTranslate("{0} dB/oct")).ArgInteger(12 * (i + 1)).GetText());
    // The switcher owns its value, unlike the controls made by AddValue. It is not in values_
    // either, so RefreshValues has to redraw it separately.
    auto names = std::make_unique<YValueStringList>(YValueLink<int>::Over(band_.Order), orderNames_, kOrderCount);
    order_ = &panel.Make<YSwitcher>("Order", YValueBinding::Own(std::move(names)), true);
    CreateLabelledControl(panel, YContent::FromText(YTranslate("Order")), *order_);
    order_->GetChangeEvent().AddHandler(this, &YBandSettingsWindow::OnValueChanged);
    // A gap between the general and the harmonics panel.
    MakeLayout<YLayoutOccupyBorder>(0, kPanelGap, 0, 0);
}

void YBandSettingsWindow::BuildHarmonicsPanel()
{
    YPanel& panel = MakePanel(harmonicsPanel_, *this, "Harmonics", "Harmonics");
    panel.SetMinimalClientSize(YSize{kHarmonicsWidth, 0});
    MakeLayout<YLayoutTop>().Add(panel);
    Eq::Harmonics& h = band_.harmonics;
    AddValue(panel, "Depth", "Depth", std::make_unique<YValuePercents>(YValueLink<double>::Over(h.Depth), -1.0, 1.0));
    AddValue(panel, "Semitones", "Semitones",
             std::make_unique<YValueDouble>(YValueLink<double>::Over(h.Semitones), 1.0, 48.0));
    AddValue(panel, "Maximal count", "maxcount",
             std::make_unique<YValueInt>(YValueLink<int>::Over(h.MaxCount), 1, Eq::kHarmonicFlagCount));

    harmonicsGrid_ = &panel.Make<YCheckGrid>("Harmonics", Eq::kHarmonicFlagCount, 1, false);
    harmonicsGrid_->Options() |= YCheckGrid::kToggle;
    // The grid works on the bytes in harmonicCells_, not on the band; OnValueChanged copies them
    // to the band's flags after a click.
    for (int32_t i = 0; i < Eq::kHarmonicFlagCount; ++i)
        harmonicsGrid_->Cell(i, 0) = &harmonicCells_[size_t(i)];
    // Needs harmonicsGrid_ to be set, as it invalidates the grid after filling the cells.
    ShowHarmonicFlags();
    harmonicsGrid_->SetHelp(YTranslate(kGridHelp));
    CreateLabelledControl(panel, YContent::FromText(YTranslate("Harmonics")), *harmonicsGrid_);
    harmonicsGrid_->GetChangeEvent().AddHandler(this, &YBandSettingsWindow::OnValueChanged);
}

void YBandSettingsWindow::ShowHarmonicFlags()
{
    for (size_t i = 0; i < harmonicCells_.size(); ++i)
        harmonicCells_[i] = band_.harmonics.flags[i] ? 1 : 0;
    harmonicsGrid_->Invalidate();
}

YString YBandSettingsWindow::TypeButtonMarkup(int32_t type, int32_t order)
{
    YString markup("<tr><td autosize=1><img number=0><td><b>");
    // The band stores the order from 0 and the name is formatted with the order counted from 1, so
    // stored order 1 is passed as 2.
    markup.Append(FormatFilterTypeName(type, order + 1, YString("<p><i>")));
    return markup;
}

// Rebuilds the content of every type button, because the slope in the text depends on the band's
// order as well as on the type. It has to run after a change of either.
void YBandSettingsWindow::RefreshTypeButtons()
{
    const int32_t t = band_.type;
    const YEqualizerTypeImageSet& images = LoadBandTypeImages();
    for (int32_t i = 0; i < kTypeCount; ++i)
    {
        YButton& button = *typeButtons_[size_t(i)];
        auto document = std::make_unique<YSTML>(TypeButtonMarkup(i, band_.Order));
        // The number 0 matches the img tag in TypeButtonMarkup; the two must agree for the picture
        // to appear.
        document->AddImage(0, &images[size_t(i)]);
        YContent content;
        YContentData::ForChange(content).SetSTML(std::move(document));
        button.SetContent(content);
        // The band's current type stands out by having no button background.
        button.SetControlType(i == t ? YControlType::NoBackground : YControlType::Button);
        button.SetDefaultSizeByStyle();
    }
    // A control that has no meaning for the chosen type is disabled, but its value stays in the
    // band and is there again when a type that uses it is selected.
    order_->SetEnabled(FilterTypeHasSlope(t));
    gain_->SetEnabled(FilterTypeHasGain(t));
    q_->SetEnabled(FilterTypeHasQ(t));
    Update();
}

void YBandSettingsWindow::RefreshValues()
{
    // The controls read the band through their links, so a redraw is enough to show new values.
    for (YControl* control : values_)
        control->Invalidate();
    order_->Invalidate();
}

// The common end of every edit. Clamping comes first so that the filters are not designed from
// values out of range. While the editor exists the edit goes through it; once it is gone, the link
// gives null and the equaliser is updated directly.
void YBandSettingsWindow::ApplyEdit()
{
    band_.Clamp();
    if (YEqualizerEditor* editor = editor_.Get())
        editor->ApplyBandEdit();
    else
        equalizer_.UpdateFilters();
}

// Types out of range are moved to the nearest valid one, so -1 selects type 0. The buttons are
// refreshed after ApplyEdit, which may have clamped other fields of the band.
void YBandSettingsWindow::SelectType(int32_t type)
{
    band_.type = std::clamp(type, 0, kTypeCount - 1);
    ApplyEdit();
    RefreshTypeButtons();
}

void YBandSettingsWindow::InvertGain()
{
    // A gain smaller than 1e-20 in size counts as zero; otherwise 6 becomes -6, and ApplyEdit then
    // keeps the result within the gain limits.
    band_.Y = std::fabs(band_.Y) < 1e-20 ? 0.0 : -band_.Y;
    if (std::fabs(band_.Y) < 1e-20)
        band_.Y = 0.0; // never minus zero
    ApplyEdit();
    RefreshValues();
}

void YBandSettingsWindow::CopyBand()
{
    YEqualizerBandTransfer::CopyToClipboard(band_);
}

void YBandSettingsWindow::PasteBand()
{
    try
    {
        YEqualizerBandTransfer::PasteFromClipboard(band_);
    }
    catch (const YException&)
    {
        return; // no band on the clipboard: nothing changes
    }
    ShowPastedBand();
}

// Brings the controls in line with a band that was replaced as a whole. The mirrors must be filled
// here: OnValueChanged copies all cells at once, so with old cells the next click in the grid
// would write the previous band's flags back. ApplyEdit precedes the two refreshes so that they
// show clamped values.
void YBandSettingsWindow::ShowPastedBand()
{
    linear_ = band_.harmonics.Linear ? 1 : 0;
    ShowHarmonicFlags();
    ApplyEdit();
    RefreshTypeButtons();
    RefreshValues();
}

bool YBandSettingsWindow::LoadBandFile(const YString& path)
{
    try
    {
        YEqualizerBandTransfer::LoadFile(path, band_);
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException&)
    {
        ShowErrorBox(YStringFormatter(YTranslate("Error loading file \"{0}\".")).ArgString(path).GetText());
        return false;
    }
    // Reached only after a successful load, so a failed one neither updates the filters nor
    // redraws the controls.
    ShowPastedBand();
    return true;
}

bool YBandSettingsWindow::SaveBandFile(const YString& path)
{
    try
    {
        YEqualizerBandTransfer::SaveFile(band_, path);
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException&)
    {
        ShowErrorBox(YStringFormatter(YTranslate("Error saving file \"{0}\".")).ArgString(path).GetText());
        return false;
    }
    return true;
}

void YBandSettingsWindow::OnTypeClicked(const YOnClickParams& params)
{
    for (int32_t i = 0; i < kTypeCount; ++i)
        if (GetClickSender(params) == typeButtons_[size_t(i)])
            SelectType(i);
}

// Only closes the window; choosing the type is left to OnTypeClicked.
void YBandSettingsWindow::OnTypeDoubleClicked(const YOnClickParams& /*params*/)
{
    CloseWindow(YModalValue::Ok);
}

void YBandSettingsWindow::OnValueChanged(const YOnNotifyParams& params)
{
    // The other controls have written to the band through their links by now; only the grid's
    // bytes must be turned into the band's bools, and that before ApplyEdit uses them.
    if (GetNotifySender(params) == harmonicsGrid_)
        for (size_t i = 0; i < harmonicCells_.size(); ++i)
            band_.harmonics.flags[i] = harmonicCells_[i] != 0;
    ApplyEdit();
    // The order appears in the text of the type buttons, so they are rebuilt only when it was the
    // order that changed.
    if (GetNotifySender(params) == order_)
        RefreshTypeButtons();
}

// The identifiers must match those given to addCaptionButton in the constructor; an unknown one is
// ignored.
void YBandSettingsWindow::OnCaptionButton(const YOnItemParams<YCaptionButton*>& params)
{
    const YString& id = params.item->GetIdentifier();
    if (id == YString("copy"))
        CopyBand();
    else if (id == YString("paste"))
        PasteBand();
    else if (id == YString("InvertGain"))
        InvertGain();
    else if (id == YString("Linear"))
    {
        // The button works on linear_, so the band's bool has to be copied from it before the
        // filters are updated.
        band_.harmonics.Linear = linear_ != 0;
        ApplyEdit();
    }
}
