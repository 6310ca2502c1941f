#pragma once

#include "gui/widgets/YStatic.h"

// A static text that opens its target when clicked: a web address, or an
// e-mail to the target when it holds an at sign. The target is the text
// shown. It shows the link cursor and keeps its letters as written.
// GUI thread only.
class YStaticLink : public YStatic
{
public:
    YStaticLink(YControl* parent, const YString& identifier, const YString& target);

    const YString& GetTarget() const noexcept { return target_; }
    // Shows and opens another target.
    void SetTarget(const YString& target);
    // Hands the target to the desktop (no lock): a target with an at sign
    // as a new e-mail to it, any other as a web address, where only http:
    // and https: are opened (an address without a scheme as http:). A target
    // with a control character, another scheme or an option-like start opens
    // nothing.
    virtual void Open();

    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;

private:
    YString target_;
};
