#pragma once

#include "gui/control/YStyle.h"

// The style of last resort, used while no window manager has a style: no
// borders, no captions, no spacing, no default sizes, no scaling. It makes
// the control core usable without the styles (tests, early start-up).
class YPlainStyle final : public YStyle
{
public:
    int32_t GetMetric(YStdSize) override { return 0; }
    int32_t AddBorder(const YControl&, bool, int32_t size) override { return size; }
    int32_t RemoveBorder(const YControl&, bool, int32_t size) override { return size; }
    void GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect) override;
    YSize GetDefaultClientSize(const YControl&) override { return YSize{}; }
    YSize GetDefaultSize(const YControl&) override { return YSize{}; }
    YSize GetCollapsedSize(const YControl&) override { return YSize{}; }
    YSize ClientToControlSize(const YControl&, YSize clientSize, YBorderKind) override { return clientSize; }
    void PrepareControl(YControl&) override {}
    void ReleaseControl(YControl&) override {}

    static YPlainStyle& Get() noexcept;
};
