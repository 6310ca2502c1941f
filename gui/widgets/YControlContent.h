#pragma once

#include "framework/values/YContent.h"
#include "gui/control/YControl.h"

// A control that shows a content (a text, a picture, rich text) inside its
// content rectangle and asks for the room the content measures. The base of
// statics, labels, links and buttons. GUI thread only.
class YControlContent : public YControl
{
public:
    // Shares the content (one more reference).
    YControlContent(YControl* parent, const YString& identifier, const YContent& content);

    const YContent& GetContent() const noexcept { return content_; }
    // Replaces the content under the window lock and lays the window out again.
    void SetContent(const YContent& content);

    void GetMinimalSize(int32_t& width, int32_t& height) override;
    void Paint(YDrawer& drawer) override;

protected:
    // The content for a change of the control's own (a shared one is copied).
    YContent& ContentForChange();

private:
    YContent content_;
};
