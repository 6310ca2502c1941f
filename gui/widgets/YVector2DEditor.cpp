/*
 * Edits a 2D direction drawn as a line inside a circle. Mouse input, XML and saved state all end
 * in the same stored pair: the mouse path normalises and writes it directly, then notifies, while
 * the XML and state paths go through SetValue, which normalises without notifying. Painting reads
 * the pair back and scales it by the circle's radius.
 */
#include "gui/widgets/YVector2DEditor.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YTranslation.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YVector2DText.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/drawing/YDrawer.h"
#include "gui/drawing/YPen.h"

namespace
{
// Divides by the length: (3, 4) gives l = 25 and f = 0.2, hence (0.6, 0.8). The zero vector has no
// direction and is returned as it is, which avoids a division by zero.
YVector2D Normalised(YVector2D v) noexcept
{
    const double l = v.x * v.x + v.y * v.y;
    if (l == 0.0)
        return v;
    const double f = 1.0 / std::sqrt(l);
    return YVector2D{v.x * f, v.y * f};
}
} // namespace

YVector2DEditor::YVector2DEditor(YControl* parent, const YString& identifier, const YVector2DLink& link)
    : YControl(parent, identifier)
{
    value_.Apply(link);
    EditFlags().tabStop = true;
    SetControlType(YControlType::Control);
    SetLayoutRatio(YPoint{0, 0});
    SetLayoutPlacement(YPlacement::CenterCenter);
    SetDefaultSizeByStyle();
}

// Rescales the pair in use through its pointer, so the change lands in that pair and not in a
// copy.
void YVector2DEditor::NormaliseInUse() noexcept
{
    *value_.InUse() = Normalised(value_.Get());
}

void YVector2DEditor::SetValue(const YVector2DLink& link)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // The shortcut is for plain values only; a link with a target must reach Apply even when the
    // numbers match, or the rebinding would be lost.
    if (!link.target && link.set)
    {
        const YVector2D current = value_.Get();
        // The incoming value is compared before normalising: (2, 0) against a current (1, 0) goes
        // the long way and still ends as (1, 0).
        if (std::fabs(link.value.x - current.x) < 1e-20 && std::fabs(link.value.y - current.y) < 1e-20)
        {
            value_.Set(current); // marks it set, writes nothing
            return;
        }
    }
    if (!value_.Apply(link))
        return;
    NormaliseInUse();
    Invalidate();
}

YPoint YVector2DEditor::Centre() const noexcept
{
    const YRect& client = GetClientRect();
    return YPoint{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
}

// The distance from the centre is dropped and only the direction kept; a point exactly on the
// centre stores the zero vector.
void YVector2DEditor::SetFromMouse(YPoint windowPoint)
{
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        const YPoint local = ToLocal(windowPoint);
        const YPoint centre = Centre();
        value_.Set(Normalised(YVector2D{double(local.x - centre.x), double(local.y - centre.y)}));
        Invalidate();
    }
    // Runs after the inner block has released the write lock, so handlers are not called under it.
    FireNotify();
}

void YVector2DEditor::LoadFromXML(YXMLItem& element)
{
    YControl::LoadFromXML(element);
    if (!element.HasAttribute("value"))
        return;
    YVector2D v;
    // GetAttribute is given no name and relies on the HasAttribute call just before it, so keep
    // the two together.
    ParseVector2DFromText(element.GetAttribute(), v.x, v.y);
    SetValue(YVector2DLink::Value(v));
}

void YVector2DEditor::GetMinimalSize(int32_t& width, int32_t& height)
{
    width = GetStyle().ScaleX(64);
    height = GetStyle().ScaleY(64);
}

void YVector2DEditor::Paint(YDrawer& drawer)
{
    YStyledDrawer* styled = drawer.GetStyledDrawer();
    if (!styled)
        return;
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const YColor shape = styled->GetStdColor(YStdColor::Shape);
    YColor faint = shape;
    // Scales the alpha to roughly 47 percent in integers: 255 becomes (256 * 120) >> 8 = 120, and
    // 0 stays 0.
    faint.a = uint8_t(((shape.a + 1) * 120) >> 8);
    const YRect& client = GetClientRect();
    const YPoint centre = Centre();
    // Right and bottom are inclusive, hence the added 1: edges 0 and 63 give a size of 64 and a
    // radius of 32.
    const int32_t radius = std::min(client.right + 1 - client.left, client.bottom + 1 - client.top) / 2;
    drawer.FillCircle(centre, 3, faint, YColorOp::Alphablend);
    drawer.Circle(centre, radius, faint, YColorOp::Alphablend);
    const YVector2D v = value_.Get();
    // With centre 31, radius 32 and vector (0.6, 0.8) the end is (50, 56) after truncation. A zero
    // vector puts the end on the centre.
    const YPoint end{int32_t(centre.x + radius * v.x), int32_t(centre.y + radius * v.y)};
    drawer.Line(centre, end, YPen{shape});
}

void YVector2DEditor::CollectHelpInfo(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YControl::CollectHelpInfo(element);
    element.SetAttribute("controlname", YTranslate("Vector editor"));
    element.SetAttribute("control", YTranslate("Vector editor is a simple control used to specify a 2D vector."));
    element.AddSubItem("controlitem")
        ->SetText(YTranslate("<control>Click/drag using left mouse button</control> to set the vector direction."));
}

int32_t YVector2DEditor::ProcessMessage(const YControlMessage& message)
{
    if (message.kind != YMessageKind::LeftDown && message.kind != YMessageKind::MouseMove)
        return YControl::ProcessMessage(message);
    // Presses and moves both depend on this flag; a move with the button up only repaints. Neither
    // kind reaches the base class.
    if (Flags().leftPressed)
    {
        // Sets, repaints and notifies outside the lock.
        SetFromMouse(YPoint{message.x, message.y});
    }
    else
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        Invalidate();
    }
    return 1;
}

bool YVector2DEditor::SaveState(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl::SaveState(element);
    const YVector2D v = value_.Get();
    SetAttributeDouble(element, "x", v.x);
    SetAttributeDouble(element, "y", v.y);
    return true;
}

void YVector2DEditor::LoadState(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl::LoadState(element);
    const YVector2D current = value_.Get();
    // A missing coordinate keeps its current value: with (0.6, 0.8) stored and only x = 0 read,
    // the pair is (0, 0.8), which SetValue turns into (0, 1).
    const YVector2D v{ReadXmlDouble(element, "x", current.x), ReadXmlDouble(element, "y", current.y)};
    // SetValue takes the write lock again while this method holds it, so the lock has to allow
    // nesting on one thread.
    SetValue(YVector2DLink::Value(v));
}
