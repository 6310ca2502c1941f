#pragma once

#include <cstdint>

// What the adapter asks of its editor's active-preset screens while an
// editor shows them: to show the edit screen or the easy screen (rebuilding
// the easy screen's multiparameter controls afresh), and to bring one
// multiparameter's controls in step with it. The view registers itself with
// the adapter and withdraws when it goes. GUI thread.
class YEasyScreenView
{
public:
    virtual ~YEasyScreenView() = default;
    virtual void ShowScreen(bool editMode) = 0;
    virtual void UpdateMultiParameterControls(int32_t index) = 0;
};
