#pragma once

#include <cstdint>
#include <optional>

#include "gui/styles/YStyledControls.h"
#include "gui/widgets/YControlContent.h"
#include "gui/widgets/YStateLink.h"

struct YCheckBoxGroup;

// A check box or radio button with a caption (its content). Its state is
// 0 off, 1 on or 2 grayed, in its own storage or in an outside byte it is
// linked to. A left press on it or Return toggles it (a three-state box
// cycles off, on, grayed) and fires its change notification; a member of a
// radio group that turns on turns the others off. The style paints the box
// and its mark, or a content given for the state in place of the mark.
//
// Threads: GUI thread only; changes take the window lock for writing,
// queries for reading.
class YCheckBox : public YControlContent, public YStyledCheckBox
{
public:
    // The link's state, limited to 0 ... 2, becomes the default state too; a
    // link that carries no state starts off.
    YCheckBox(YControl* parent, const YString& identifier, const YContent& caption, const YByteLink& link);

    uint8_t GetState() const noexcept { return state_.Get(); }
    uint8_t GetDefaultState() const noexcept { return defaultState_; }
    void SetDefaultState(uint8_t state) noexcept { defaultState_ = state; }
    bool IsThreeState() const noexcept { return threeState_; }
    void SetThreeState(bool on) noexcept { threeState_ = on; }
    bool IsRadioButton() const noexcept { return radio_; }
    void SetRadioButton(bool on) noexcept { radio_ = on; }
    YCheckBoxGroup* GetGroup() const noexcept { return group_; }
    // Set by the group functions.
    void SetGroup(YCheckBoxGroup* group) noexcept { group_ = group; }
    // Writes through the state pointer; no repaint, no notification, no group.
    void SetStateQuietly(uint8_t state) noexcept { state_.Set(state); }
    // Binds the state (see YStateLink). When the storage or the state
    // changed, the box repaints and a grouped box becomes its group's selection.
    void SetValueLink(const YByteLink& link);
    // The next state, then the change notification.
    void Toggle();
    // The content shown in place of the mark of a state (0 ... 2).
    void SetStateImage(uint8_t state, const YContent& content);
    // The content of a state, if one was given; throws "Invalid checkbox
    // state to get image to." for a state outside 0 ... 2.
    std::optional<YContent> GetStateImage(int32_t state);

    // The control's and the content's attributes, then "threestate",
    // "default", "check" and "radiobutton".
    void LoadFromXML(YXMLItem& element) override;
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    // "check": the state. Loading without it restores the default state.
    bool SaveState(YXMLItem& element) override;
    void LoadState(YXMLItem& element) override;
    void OnNoSavedState() override;

    // YStyledCheckBox
    bool IsRadioLook() const override { return radio_ || group_; }
    YCheckBoxState GetCheckState() const override { return CheckBoxStateFromStored(state_.Get()); }
    bool HasStateContent() const override;
    int32_t GetStateContentWidth(YDrawer& drawer) override;
    void PaintStateContent(YDrawer& drawer, const YRect& rect) override;

private:
    static constexpr uint8_t kMaxState = 2;

    YStateVariable<uint8_t> state_;
    uint8_t defaultState_ = 0;
    YCheckBoxGroup* group_ = nullptr;
    std::optional<YContent> images_[3];
    bool threeState_ = false;
    bool radio_ = false;
};
