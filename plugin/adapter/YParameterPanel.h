#pragma once

#include <cstdint>

// What the effect's parameter objects need of the editor's generic parameter
// panel, which the editor windows build and own: a refresh of one
// parameter's control, or of the whole panel. Main thread.
class YParameterPanel
{
public:
    // Repaints the control of the effect parameter at that index, when the
    // panel shows one.
    virtual void RefreshParameterControl(int32_t parameterIndex) = 0;
    virtual void Update() = 0;

protected:
    ~YParameterPanel() = default;
};
