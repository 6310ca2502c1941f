#pragma once

#include <functional>
#include <utility>

#include "gui/control/YControl.h"

// A control that reaches into a composite as it dies, as a control bound to
// the composite's values does: made under one of the composite's children,
// it runs the check when that child takes it down. Run under
// AddressSanitizer, a check that reads a member already gone is reported.
class TeardownProbe final : public YControl
{
public:
    TeardownProbe(YControl* parent, std::function<void()> check)
        : YControl(parent, "TeardownProbe"), check_(std::move(check))
    {
    }
    ~TeardownProbe() override
    {
        if (check_)
            check_();
    }
    TeardownProbe(const TeardownProbe&) = delete;
    TeardownProbe& operator=(const TeardownProbe&) = delete;

private:
    std::function<void()> check_;
};
