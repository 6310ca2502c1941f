#pragma once

#include "gui/control/YControl.h"
#include "gui/drawing/YRect.h"
#include "gui/widgets/YStateLink.h"

using YVector2D = YVector2DT<double>;
// How a vector editor is bound (see YStateLink): a pair carried by value, an
// outside pair, or the editor's own pair again.
using YVector2DLink = YStateLink<YVector2D>;

// A direction in the plane: a circle with a line from its centre along a
// unit vector (x to the right, y down). A left click or drag points the
// vector at the mouse and fires the change notification; SetValue
// notifies nobody. Every stored vector has length 1, except the zero
// vector. GUI XML "vector2deditor" with "value" ("x,y" or "x;y"); the
// window state keeps "x" and "y".
//
// Threads: GUI thread only; setters, mouse and state take the window lock
// for writing, help for reading.
class YVector2DEditor : public YControl
{
public:
    // Own pair (1, 0) until a value is set.
    YVector2DEditor(YControl* parent, const YString& identifier, const YVector2DLink& link);

    // Binds or assigns, normalised; a value within 1e-20 of the current one
    // in both coordinates changes nothing.
    void SetValue(const YVector2DLink& link);
    YVector2D GetValue() const noexcept { return value_.Get(); }
    // Points the vector from the centre at a window point and notifies.
    void SetFromMouse(YPoint windowPoint);

    void LoadFromXML(YXMLItem& element) override;
    // 64 x 64, scaled by the style.
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    void Paint(YDrawer& drawer) override;
    void CollectHelpInfo(YXMLItem& element) override;
    bool HasCustomHelp() override { return true; }
    int32_t ProcessMessage(const YControlMessage& message) override;
    bool SaveState(YXMLItem& element) override;
    // "x" and "y" (each defaulting to the current one), normalised again;
    // applied whatever the parent's sub-control state setting says.
    void LoadState(YXMLItem& element) override;

private:
    YPoint Centre() const noexcept;
    void NormaliseInUse() noexcept;

    YStateVariable<YVector2D> value_{YVector2D{1.0, 0.0}, false};
};
