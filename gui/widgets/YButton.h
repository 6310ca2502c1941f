#pragma once

#include <cstdint>

#include "gui/widgets/YControlContent.h"

// A push button showing a content. A click (a left press and release
// inside it), Space or Return while it has the focus, or Return anywhere in
// its window while it is the default button presses it: its window closes
// with the button's modal result when that is not 0. The click event (click
// 1) reaches its handlers through the event processor. GUI thread only.
class YButton : public YControlContent
{
public:
    YButton(YControl* parent, const YString& identifier, const YContent& content);

    bool IsDefault() const noexcept { return default_; }
    // Marks the button as the default one: bold font, and the window's
    // default messages (Return) reach it. No repaint.
    void SetDefault();
    // YModalValue with which pressing closes the window; 0: none.
    int32_t GetModalResult() const noexcept { return modalResult_; }
    void SetModalResult(int32_t result) noexcept { modalResult_ = result; }

    // Closes the window with the modal result (when it is not 0).
    virtual void Press();

    int32_t ProcessMessage(const YControlMessage& message) override;
    int32_t ProcessDefaultMessage(const YControlMessage& message) override;

private:
    bool default_ = false;
    int32_t modalResult_ = 0;
};
