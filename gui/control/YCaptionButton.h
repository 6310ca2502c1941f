#pragma once

#include <cstdint>

#include "framework/core/YEvent.h"
#include "framework/core/YEventTarget.h"
#include "framework/core/YString.h"
#include "framework/core/YTagSet.h"
#include "gui/control/YControlGeometry.h"
#include "gui/control/YControlLink.h"
#include "gui/control/content/YGuiEnumerations.h"

class YCaptionButton;
class YControl;
class YXMLItem;

using YCaptionButtonEvent = YEvent<YOnItemParams<YCaptionButton*>>;

// A button of a control's own in its caption bar, beside the standard ones
// (close, maximize, ...). The control owns it; the style shows it through a
// button control of its own, which it finds again through the tagged slots,
// and fires the click event after a switchable button toggled its state.
// GUI thread only.
class YCaptionButton : public YEventTarget
{
public:
    // The flag bits.
    static constexpr uint16_t kVisible = 1;
    static constexpr uint16_t kSwitchable = 2;
    static constexpr uint16_t kUnswitchable = 4; // a click on a pushed button leaves it pushed
    static constexpr uint16_t kSwitchedContent = 8;
    static constexpr uint16_t kGapBefore = 16;
    static constexpr uint16_t kEnabled = 32;
    static constexpr uint16_t kDocumented = 64; // passed on to the button control
    static constexpr uint16_t kAutomaticSize = 128;
    static constexpr uint16_t kBarLook = 256; // copied by the caption bar into the showing control's look
    static constexpr int kTagSlots = 8;

    // The state link is a byte kept elsewhere; null binds the button's own.
    YCaptionButton(const YString& identifier, YStdIcon content, bool switchable, uint8_t* stateLink = nullptr)
        : icon(content), identifier_(identifier), stateLink_(stateLink ? stateLink : &ownState_)
    {
        if (switchable)
            flags |= kSwitchable;
    }
    YCaptionButton(const YCaptionButton&) = delete;
    YCaptionButton& operator=(const YCaptionButton&) = delete;
    // The tags go first: one of them may own the button control.
    ~YCaptionButton() override { tags_.Clear(); }

    const YString& GetIdentifier() const noexcept { return identifier_; }
    YControl* GetOwner() const noexcept { return owner_; }
    void SetOwner(YControl* owner) noexcept { owner_ = owner; }
    // The control that shows the button (set by the style), or null.
    YControl* GetControl() const noexcept { return control_; }
    void SetControl(YControl* control) noexcept { control_ = control; }

    // The bound state byte, and whether it was ever set.
    uint8_t GetValue() const noexcept { return *stateLink_; }
    bool IsValueSet() const noexcept { return valueSet_; }
    void SetValue(uint8_t value) noexcept
    {
        *stateLink_ = value;
        valueSet_ = true;
    }
    uint8_t* GetStateLink() const noexcept { return stateLink_; }

    // Window state: a switchable button writes its state as the attribute
    // named by its identifier ("1" or "0") and returns true; others write
    // nothing. Loading takes the low byte of the attribute's decimal value
    // (none: the state stays) and marks the button as loaded.
    bool SaveState(YXMLItem& element) const;
    void LoadState(YXMLItem& element);
    bool IsLoadedFromStateFile() const noexcept { return loadedFromStateFile_; }

    YTagSet<kTagSlots>& Tags() noexcept { return tags_; }

    uint16_t flags = kVisible | kUnswitchable | kEnabled | kDocumented | kAutomaticSize | kBarLook;
    bool upperCase = true;
    YSize size;
    // What the button shows, and shows while switched (with kSwitchedContent).
    YStdIcon icon = -1;
    YStdIcon switchedIcon = -1;
    // A caption shown beside the icon (empty: the icon alone).
    YString caption;
    // The help text (a tool tip).
    YString toolTip;
    YCaptionButtonEvent clickEvent;

private:
    YString identifier_;
    YControl* owner_ = nullptr;
    YControlLink control_;
    uint8_t ownState_ = 0;
    uint8_t* stateLink_;
    bool valueSet_ = false;
    bool loadedFromStateFile_ = false;
    YTagSet<kTagSlots> tags_;
};
