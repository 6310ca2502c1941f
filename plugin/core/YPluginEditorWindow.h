#pragma once

#include <cstdint>

class YControl;
class YPhaseScopeFeed;

// What the effect needs of the editor window that shows it; the control core
// supplies the window. Main thread.
class YPluginEditorWindow
{
public:
    // Bit of the state byte that a state load clears while it writes records.
    static constexpr uint8_t kStateRefreshOnChange = 0x10;

    virtual uint8_t GetStateByte() const noexcept = 0;
    virtual void SetStateByte(uint8_t state) noexcept = 0;

protected:
    ~YPluginEditorWindow() = default;
};

// The argument of the editor requests: the editor window, the area control
// in which an effect builds its own display, and the phase scope the editor
// shows in it (null: none). None is owned.
struct YPluginEditorPair
{
    YPluginEditorWindow* window = nullptr;
    YControl* area = nullptr;
    YPhaseScopeFeed* scope = nullptr;
};
