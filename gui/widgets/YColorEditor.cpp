/*
 * Holds one colour in seven channel values and keeps the sliders, field, hex entry and panel fill
 * showing it. A colour chosen by the user reaches a handler that passes it to SetColorByUser,
 * which calls SetColor and then notifies. SetColor writes red, green, blue and alpha, derives hue,
 * saturation and value from them, and refreshes the controls. Hue and saturation also act as
 * memory: where a colour does not define them, the old channel values are carried over. The
 * constructor makes the field before the sliders, because the mode boxes read its mode.
 */
#include "gui/widgets/YColorEditor.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YPresetServices.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutOccupyBorder.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/drawing/YDrawer.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YSpacer.h"
#include "gui/widgets/YStatic.h"

namespace
{
constexpr uint8_t kHelpButtonBit = 8;
// Indexed by Channel, so the order must match that enum; each name is also the slider's identifier
// and, with "label" appended, that of its label or mode box.
constexpr const char* kChannelNames[YColorEditor::kChannelCount] = {"Red", "Green",      "Blue", "Alpha",
                                                                    "Hue", "Saturation", "Value"};

YColor Opaque(uint8_t r, uint8_t g, uint8_t b) noexcept
{
    return YColor(r, g, b, 255);
}
} // namespace

YColorChannelValue::YColorChannelValue() : YValueInt(YValueLink<int>::Initial(128), 0, 255)
{
    Set(255);
}

YColorEditor::YColorEditor(YControl* parent, const YString& identifier, const YColorLink& link)
    : YPanel(parent, identifier, true)
{
    // Only the link is stored here; the channels, and so GetColor, keep their starting values
    // until SetColor runs.
    color_.Apply(link);
    EditFlags().tabStop = false;
    EditFlags().saveSubControlState = false;
    SetCaptionButtonSet(uint8_t(GetCaptionButtonSet() & ~kHelpButtonBit));

    auto copy = std::make_unique<YCaptionButton>("copy", ParseStdIconName("clipboardcopy"), false);
    copy->clickEvent.AddHandler(this, &YColorEditor::OnCopy);
    AddCaptionButton(std::move(copy));
    auto paste = std::make_unique<YCaptionButton>("paste", ParseStdIconName("clipboardpaste"), false);
    paste->clickEvent.AddHandler(this, &YColorEditor::OnPaste);
    AddCaptionButton(std::move(paste));
    // The presets come after copy and paste so that their caption buttons follow those two. The
    // field, sliders and hex entry do not exist yet, so the factory must not set the colour
    // through the editor it is given.
    if (const YPresetServices::ColorPresetsFactory factory = CurrentPresetServices().colorPresets)
        presets_ = factory(*this);

    BuildSwatches();
    MakeLayout<YLayoutOccupyBorder>(0, 10, 0, 0);
    field_.Make(*this, "field");
    auto* fieldLayout = &MakeLayout<YLayoutLeft>();
    fieldLayout->SetLayoutSpace(0);
    fieldLayout->Add(*field_);
    field_->GetChangeEvent().AddHandler(this, &YColorEditor::OnField);
    BuildSliders();
    hex_.Make(*this, "hex", YString(), false);
    CreateLabelledControl(*this, YContent::FromText("Hex"), *hex_);
    hex_->OnEnter.AddHandler(this, &YColorEditor::OnHexReturn);
}

YColorEditor::~YColorEditor()
{
    // The manager was built on a reference to this editor. Members die in reverse order, so
    // without this reset the hex entry, mode boxes, sliders and field would be gone before it.
    presets_.reset();
}

YColorButton* YColorEditor::AddSwatch(YColor color)
{
    auto* swatch = &Make<YColorButton>(YString(), YColorLink::Value(color));
    swatch->SetShowBackground(false);
    swatch->SetMinimalClientSize(YSize{swatch->GetMinimalClientSize().width, 32});
    swatch->SetDefaultSizeByStyle();
    swatch->GetPressEvent().AddHandler(this, &YColorEditor::OnSwatch);
    return swatch;
}

void YColorEditor::BuildSwatches()
{
    auto* greys = &MakeLayout<YLayoutTop>();
    for (int32_t k = 0; k <= 8; ++k)
    {
        // Integer division gives 0, 31, 63, 95, 127, 159, 191, 223 and 255, so both black and
        // white are reached exactly.
        const uint8_t v = uint8_t(k * 255 / 8);
        greys->Add(*AddSwatch(Opaque(v, v, v)));
    }
    // Each row holds ten saturated swatches, a spacer and ten half-saturated ones, which makes the
    // 21 columns; a change to one of these counts must change the others. The four rows step the
    // value down through 255, 191, 127 and 63.
    auto* palette = &MakeLayout<YLayoutGrid>(21, 0);
    for (int32_t n = 4; n >= 1; --n)
    {
        const int32_t value = n * 255 / 4;
        for (const int32_t saturation : {255, 127})
        {
            if (saturation == 127)
                palette->Add(Make<YSpacer>("s", YSize{20, 1}));
            for (int32_t k = 0; k < 10; ++k)
                palette->Add(*AddSwatch(OpaqueColorFromHSV(k * 255 / 10, saturation, value)));
        }
    }
}

void YColorEditor::BuildSliders()
{
    auto* grid = &MakeLayout<YLayoutGrid>(2, 0);
    for (int32_t i = 0; i < kChannelCount; ++i)
    {
        const YString name(kChannelNames[i]);
        YString labelName = name;
        labelName.AppendText("label");
        if (i < Hue)
        {
            auto* label = &Make<YLabel>(labelName, YContent::FromText(name));
            label->SetLayoutPlacement(YPlacement::LeftCenter);
            label->SetLayoutRatio(YPoint{0, 0});
            grid->Add(*label);
        }
        else
        {
            const int32_t mode = i - Hue;
            const uint8_t on = mode == int32_t(field_->GetMode()) ? 1 : 0;
            auto* box =
                &modeBoxes_[size_t(mode)].Make(*this, labelName, YContent::FromText(name), YByteLink::Value(on));
            AddCheckBoxToGroup(modes_, *box);
            box->SetLayoutRatio(YPoint{0, box->GetLayoutRatio().y});
            box->GetChangeEvent().AddHandler(this, &YColorEditor::OnModeBox);
            grid->Add(*box);
        }
        auto* slider = &sliders_[size_t(i)].Make(*this, name, YValueBinding::To(channels_[size_t(i)]), YValueBinding());
        slider->SetMinimalClientSize(YSize{64, slider->GetMinimalClientSize().height});
        slider->EditFlags().useParentHelp = true;
        // Alpha comes before Hue, so its slider is served by OnRGBSlider too; both handlers read
        // the channels the sliders are bound to.
        slider->GetChangeEvent().AddHandler(this, i < Hue ? &YColorEditor::OnRGBSlider : &YColorEditor::OnHSVSlider);
        grid->Add(*slider);
    }
}

YColor YColorEditor::ChannelColor() const
{
    return YColor(uint8_t(channels_[Red].GetValue()), uint8_t(channels_[Green].GetValue()),
                  uint8_t(channels_[Blue].GetValue()), uint8_t(channels_[Alpha].GetValue()));
}

YColor YColorEditor::GetColor() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    return ChannelColor();
}

void YColorEditor::SetColor(const YColorLink& link, bool updateField)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    color_.Apply(link);
    const YColor c = color_.Get();
    channels_[Red].Set(c.r);
    channels_[Green].Set(c.g);
    channels_[Blue].Set(c.b);
    channels_[Alpha].Set(c.a);
    // The old hue and saturation are read before the channels are overwritten below. With value
    // dragged to 0 the colour is black and holds neither, so keeping them lets a later rise in
    // value bring the same hue back.
    const YColorHSV hsv = ColorToHSVKeeping(
        c, YColorHSV{uint8_t(channels_[Hue].GetValue()), uint8_t(channels_[Saturation].GetValue()), 0});
    channels_[Value].Set(hsv.v);
    channels_[Saturation].Set(hsv.s);
    channels_[Hue].Set(hsv.h);
    for (const YChild<YTracker>& slider : sliders_)
        slider->Repaint();
    if (updateField)
    {
        // The field's SetColor falls back on the HSV it already holds, so the channels' bytes go
        // in first; the other way round, a grey would fill the bitmaps from the field's earlier
        // hue.
        field_->SetHSV(YColorHSV{uint8_t(channels_[Hue].GetValue()), uint8_t(channels_[Saturation].GetValue()),
                                 uint8_t(channels_[Value].GetValue())});
        field_->SetColor(c);
    }
    hex_->SetText(ColorToHexText(c));
    Invalidate();
}

void YColorEditor::SetColorByUser(YColor color, bool updateField)
{
    SetColor(YColorLink::Value(color), updateField);
    FireNotify();
}

void YColorEditor::ShowFieldMode()
{
    if (!modes_.selected)
        return;
    // The mode boxes joined the group in the order of the modes.
    const auto& boxes = modes_.members;
    const auto at = std::find(boxes.begin(), boxes.end(), modes_.selected);
    if (at != boxes.end())
        field_->SetMode(YColorEditorField::Mode(at - boxes.begin()));
}

void YColorEditor::OnSwatch(const YOnClickParams& params)
{
    auto* swatch = dynamic_cast<YColorButton*>(GetClickSender(params));
    if (!swatch)
        return;
    // Swatches carry alpha 255, so picking one also makes the edited colour opaque.
    SetColorByUser(swatch->GetColor(), true);
}

void YColorEditor::OnField(const YOnNotifyParams& /*params*/)
{
    YColor c = field_->GetColor();
    c.a = uint8_t(channels_[Alpha].GetValue());
    {
        // The field's hue and saturation stand where its colour leaves them undefined.
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        const YColorHSV hsv = field_->GetHSV();
        // SetColor takes its fallback from these two channels, so they must be written before it
        // is called.
        channels_[Hue].Set(hsv.h);
        channels_[Saturation].Set(hsv.s);
    }
    // False leaves the field alone: it already holds this drag, and setting it again would replace
    // its bytes with ones derived from the rounded RGB colour.
    SetColorByUser(c, false);
}

void YColorEditor::OnRGBSlider(const YOnNotifyParams& /*params*/)
{
    SetColorByUser(ChannelColor(), true);
}

void YColorEditor::OnHSVSlider(const YOnNotifyParams& /*params*/)
{
    // Starting from the channels keeps the alpha, which ColorFromHSV is not given.
    YColor c = ChannelColor();
    ColorFromHSV(c, uint8_t(channels_[Hue].GetValue()), uint8_t(channels_[Saturation].GetValue()),
                 uint8_t(channels_[Value].GetValue()));
    SetColorByUser(c, true);
}

void YColorEditor::OnModeBox(const YOnNotifyParams& /*params*/)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    ShowFieldMode();
}

void YColorEditor::OnHexReturn(const YOnNotifyParams& /*params*/)
{
    SetColorByUser(ColorFromHexText(hex_->GetText()), true);
}

void YColorEditor::CopyToClipboard()
{
    YXMLItem item("YColor");
    item.SetText(ColorToHexText(GetColor()));
    try
    {
        CopyXMLToClipboard(kClipboardKind, item);
    }
    catch (const YException&)
    {
    }
}

void YColorEditor::PasteFromClipboard()
{
    YXMLItem item("YColor");
    try
    {
        PasteXMLFromClipboard(kClipboardKind, item);
    }
    catch (const YException&)
    {
        // Leaving here keeps a failed paste from setting a colour from the item and from
        // notifying.
        return;
    }
    // Any element will do: its text is the colour.
    SetColorByUser(ColorFromHexText(item.GetText()), true);
}

void YColorEditor::OnCopy(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    CopyToClipboard();
}

void YColorEditor::OnPaste(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    PasteFromClipboard();
}

void YColorEditor::StoreValueToXml(YXMLItem& item)
{
    item.SetAttribute("value", ColorToHexText(GetColor()));
}

void YColorEditor::ReadValueFromXml(YXMLItem& item)
{
    SetColor(YColorLink::Value(ColorFromHexText(item.GetAttributeWithDefault("value", YString()))), true);
}

void YColorEditor::ApplyValueFromXml(YXMLItem& item, YContent& content)
{
    auto bitmap = std::make_shared<YBitmap>(GetStyle().ScaleX(48), GetStyle().ScaleY(24));
    bitmap->Fill(ColorFromHexText(item.GetAttributeWithDefault("value", YString())));
    YContentData& data = YContentData::ForChange(content);
    // The raw pointer is taken before the move empties the shared pointer; handing over ownership
    // next is what lets the bitmap outlive this method.
    data.SetBitmap(bitmap.get());
    data.SetOwnedBitmap(std::move(bitmap));
}

void YColorEditor::LoadFromXML(YXMLItem& element)
{
    YPanel::LoadFromXML(element);
    if (element.HasAttribute("color"))
        SetColor(YColorLink::Value(ColorFromHexText(element.GetAttribute())), true);
}

void YColorEditor::GetMinimalSize(int32_t& width, int32_t& height)
{
    width = GetStyle().ScaleX(32);
    height = GetStyle().ScaleY(32);
}

void YColorEditor::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    drawer.FillRectangle(GetContentRect(), ChannelColor(), YColorOp::Alphablend);
}

bool YColorEditor::SaveState(YXMLItem& element)
{
    YControl::SaveState(element);
    element.SetAttribute("color", ColorToHexText(GetColor()));
    return true;
}

void YColorEditor::LoadState(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl::LoadState(element);
    if (!Flags().saveSubControlState)
        return;
    const YString text = element.GetAttributeWithDefault("color", ColorToHexText(ChannelColor()));
    SetColor(YColorLink::Value(ColorFromHexText(text)), true);
    // No mode is stored by this class: once the base class has loaded its state, the field follows
    // whichever mode box is selected.
    ShowFieldMode();
}
