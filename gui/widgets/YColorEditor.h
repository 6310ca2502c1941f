#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YObject.h"
#include "framework/values/YValueNumber.h"
#include "gui/control/YChild.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YCheckBoxGroup.h"
#include "gui/widgets/YColorButton.h"
#include "gui/widgets/YColorEditorField.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YTracker.h"

class YCaptionButton;

// One colour channel of the editor's sliders: 0 ... 255, default 128, set
// by the editor directly.
class YColorChannelValue final : public YValueInt
{
public:
    YColorChannelValue();
    // Marks the value changed and writes a different one.
    void Set(int32_t value) { Assign(value, Yield::BeforeValidation); }
};

// The colour editor: a panel filled with the edited colour, with a row of
// nine greys, a palette of 80 colours, the hue, saturation and value field
// ("field") with three check boxes choosing the field's strip, sliders for
// red, green, blue, alpha, hue, saturation and value, a hexadecimal entry
// ("hex", applied on Return), and caption buttons that copy and paste the
// colour through the clipboard ("TarovineStudiosColor": an XML element
// "YColor" holding the eight hexadecimal digits). Every user change sets the
// colour and fires the change notification (the first notify event); a
// setter called by code notifies nobody. The editor's colour is its red,
// green, blue and alpha sliders; the hue and saturation stay where the
// colour leaves them undefined. A new editor gets its colour presets from
// the window manager's preset services (none without them): the manager,
// owned by the editor under the name "ycolor", adds its caption buttons
// after the editor's own, reaches the colour through the three "value"
// hooks and reports what it loads through the change notification.
//
// Threads: GUI thread only; changes take the window lock for writing,
// GetColor for reading.
class YColorEditor : public YPanel
{
public:
    static constexpr const char* kClipboardKind = "TarovineStudiosColor";
    static constexpr int32_t kChannelCount = 7;
    enum Channel : int32_t
    {
        Red = 0,
        Green = 1,
        Blue = 2,
        Alpha = 3,
        Hue = 4,
        Saturation = 5,
        Value = 6,
    };

    YColorEditor(YControl* parent, const YString& identifier, const YColorLink& link);
    ~YColorEditor() override;

    // The sliders' colour (opaque white until the first SetColor).
    YColor GetColor() const;
    // Binds or assigns the colour link as a colour button does, then shows
    // the colour everywhere: sliders, field (with updateField), hex text.
    void SetColor(const YColorLink& link, bool updateField);
    // The bound colour.
    YColor GetBoundColor() const noexcept { return color_.Get(); }

    YColorEditorField& GetField() const noexcept { return *field_; }
    YEdit& GetHexEdit() const noexcept { return *hex_; }
    YTracker& GetSlider(Channel channel) const noexcept { return *sliders_[size_t(channel)]; }
    YColorChannelValue& GetChannel(Channel channel) noexcept { return channels_[size_t(channel)]; }
    YObject* GetPresetManager() const noexcept { return presets_.get(); }

    // The colour presets' hooks, each with the attribute "value".
    void StoreValueToXml(YXMLItem& item);
    void ReadValueFromXml(YXMLItem& item);
    // The picture of a colour preset: an owned 48 x 24 bitmap (scaled)
    // filled with the colour replaces the content's image.
    void ApplyValueFromXml(YXMLItem& item, YContent& content);

    // The caption buttons' work, also for owners: copying leaves the colour
    // as it is; pasting sets it and notifies. A clipboard failure changes
    // nothing and shows nothing.
    void CopyToClipboard();
    void PasteFromClipboard();

    // The control's attributes, then "color" (hexadecimal) when present.
    void LoadFromXML(YXMLItem& element) override;
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    void Paint(YDrawer& drawer) override;
    // "color", always.
    bool SaveState(YXMLItem& element) override;
    // "color" and the field's mode only when "savesubcontrolstate" is on
    // (off unless a description turns it on).
    void LoadState(YXMLItem& element) override;

private:
    void BuildSwatches();
    YColorButton* AddSwatch(YColor color);
    void BuildSliders();
    YColor ChannelColor() const;
    void ShowFieldMode();
    // A change the user made: shows the colour, then notifies outside the lock.
    void SetColorByUser(YColor color, bool updateField);

    void OnSwatch(const YOnClickParams& params);
    void OnField(const YOnNotifyParams& params);
    void OnRGBSlider(const YOnNotifyParams& params);
    void OnHSVSlider(const YOnNotifyParams& params);
    void OnModeBox(const YOnNotifyParams& params);
    void OnHexReturn(const YOnNotifyParams& params);
    void OnCopy(const YOnItemParams<YCaptionButton*>& params);
    void OnPaste(const YOnItemParams<YCaptionButton*>& params);

    YStateVariable<YColor> color_{YColorButton::kOpaqueWhite, false};
    std::array<YColorChannelValue, kChannelCount> channels_;
    YCheckBoxGroup modes_;
    std::unique_ptr<YObject> presets_;
    // After the channels the sliders show and the group the mode boxes join, so they die first.
    YChild<YColorEditorField> field_;
    std::array<YChild<YTracker>, kChannelCount> sliders_;
    std::array<YChild<YCheckBox>, kChannelCount - Hue> modeBoxes_;
    YChild<YEdit> hex_;
};
