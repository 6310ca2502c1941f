#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/YCharFilter.h"
#include "framework/core/YEventParams.h"
#include "framework/core/YString.h"
#include "gui/control/YControl.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/widgets/YCheckBoxGroup.h"

class YCheckBox;
class YEdit;
class YLayout;

// How the letter keys choose their case.
enum class YKeyboardCaps : int32_t
{
    // From the text before the insertion point: capitals at the start of the
    // text and after ".", "!" or "?".
    Auto = 0,
    Locked = 1,   // always capitals
    Disabled = 2, // always small letters
};

// A keyboard drawn on the screen, for typing with the mouse alone: panels of
// letter, digit and special-character keys, Backspace, Delete (and Tab and
// Enter for multi-line text), a space bar and three capitalisation modes. A
// key sends the framework's own keyboard messages straight to the target
// edit. The panels shown follow the character filter, and keys whose
// character the filter refuses are disabled.
//
// Threads: GUI thread only. The key handlers run from the event processor
// after a key's press event.
class YKeyboardControl : public YControl
{
public:
    // The filter (null: every character) is not owned.
    YKeyboardControl(YControl* parent, const YString& identifier, const YCharFilter::Interface* filter,
                     bool withTabAndEnter);
    ~YKeyboardControl() override;

    // The edit the keys type into (not owned; null sends nothing, and so
    // does an edit that died).
    YEdit* GetTargetEdit() const noexcept;
    void SetTargetEdit(YEdit* edit) noexcept;
    // Empty side layouts for the creator's controls above and below the keys.
    YLayout* GetTopLayout() const noexcept { return topLayout_; }
    YLayout* GetBottomLayout() const noexcept { return bottomLayout_; }

    YKeyboardCaps GetCapsMode() const noexcept;
    bool IsAutoCaps() const noexcept { return autoCaps_ != 0; }
    bool IsCapsLock() const noexcept { return capsLock_ != 0; }
    // Auto: auto caps on, caps lock off; Locked: caps lock on, auto caps
    // off; Disabled: both off. Selects the mode's check box as a click does.
    void SetCapsMode(YKeyboardCaps mode);
    // The mode's check box ("AutoCapsLock", "CapsLock", "NoCapsLock"); null
    // when the keyboard shows no letters.
    YCheckBox* GetCapsBox(YKeyboardCaps mode) const noexcept { return capsBoxes_[int32_t(mode)]; }

    // The character a letter key types now, by the caps mode.
    YChar ChooseCase(YChar c) const;
    // What a key press sends: a character message, or a key down and key up
    // (Tab with the Control modifier, so the edit inserts a tab).
    void TypeCharacter(YChar c);
    void TypeSpecialKey(uint32_t keyCode);

    // One row of character keys in a container of the panel, with insets.
    void AddButtonLine(YControl& panel, const char* characters, const YCharFilter::Interface* filter, int32_t leftInset,
                       int32_t rightInset);
    // Press handlers of the character keys (the space bar too) and of the
    // special keys: the key's property 0 holds its character or key code.
    // The press handler of a character key: types the character in the case shown.
    std::function<void(const YOnClickParams&)> CharacterKey(YChar character);

    // The built-in images of the Enter and Backspace keys.
    const YAlphaMask& GetEnterImage() const noexcept { return enterImage_; }
    const YAlphaMask& GetBackspaceImage() const noexcept { return backspaceImage_; }

private:
    YControlMessage MessageAtPointer(YMessageKind kind) const;
    void BuildLetters(const YCharFilter::Interface* filter);
    void BuildDigits(const YCharFilter::Interface* filter, bool lettersShown);
    void BuildSpecialKeys(bool withTabAndEnter);
    void BuildRightPanel(const YCharFilter::Interface* filter, bool lettersShown, bool symbolsShown);
    void BuildCapsModes(YControl* panel);
    YControl* AddSpecialKey(YControl& panel, const char* identifier, const char* caption, const YAlphaMask* image,
                            uint32_t keyCode);

    // Bytes, as the mode check boxes bind them.
    uint8_t autoCaps_ = 1;
    uint8_t capsLock_ = 0;
    YCheckBoxGroup capsGroup_;
    YCheckBox* capsBoxes_[3] = {nullptr, nullptr, nullptr};
    YAlphaMask enterImage_;
    YAlphaMask backspaceImage_;
    YLayout* topLayout_ = nullptr;
    YLayout* bottomLayout_ = nullptr;
    YControlLinkTo<YEdit> targetEdit_;
};
