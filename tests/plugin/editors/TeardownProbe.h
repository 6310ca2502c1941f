#pragma once

// A child that runs a check as it dies: it stands for a child that reads
// what it shows while it is torn down (a last repaint, a value committed on
// losing the focus), so a test under AddressSanitizer sees whether the
// composite's values were still whole when its children died.
#include <functional>
#include <utility>

#include "gui/control/YControl.h"

class TeardownProbe final : public YControl
{
public:
    TeardownProbe(YControl* parent, std::function<void()> onDeath)
        : YControl(parent, "TeardownProbe"), onDeath_(std::move(onDeath))
    {
    }
    ~TeardownProbe() override
    {
        if (onDeath_)
            onDeath_();
    }

private:
    std::function<void()> onDeath_;
};
