#pragma once

#include <cstdint>

#include "framework/core/YList.h"
#include "framework/core/YObject.h"
#include "gui/control/YControlGeometry.h"

class YControl;
class YStyle;
class YXMLItem;

// What the layouts of one control report of the room they need, in this
// order; the owner starts them at 0 and hands the same eight to each of its
// layouts in list order.
struct YSizeAccumulators
{
    int32_t consumedWidth = 0;  // strips reserved along the left and right edges, spacing included
    int32_t consumedHeight = 0; // ... along the top and bottom edges
    int32_t innerWidth = 0;     // still needed inside the strips
    int32_t innerHeight = 0;
    int32_t spareLeft = 0; // spacing at the inner edge of the innermost strip of each side
    int32_t spareTop = 0;
    int32_t spareRight = 0;
    int32_t spareBottom = 0;

    void ClearSpares() noexcept { spareLeft = spareTop = spareRight = spareBottom = 0; }
};

// An object owned by a control that holds an ordered list of some of the
// control's children and decides how much room they need (the layout pass)
// and where they go (the placement step of the position update). A control
// may own several; the first is outermost, each taking a strip of the client
// rectangle and handing the rest on. A layout does not own its controls.
// GUI thread only; the callers hold the window lock.
class YLayout : public YObject
{
public:
    // Extents of a control as a layout sees them, layout borders included.
    class SizeComputer
    {
    public:
        virtual int32_t Width(const YControl& control) const = 0;
        virtual int32_t Height(const YControl& control) const = 0;

    protected:
        ~SizeComputer() = default;
    };
    // From the current sizes (the collapsed ones while collapsed; plastic
    // controls from their minimal sizes).
    class CurrentSizeComputer final : public SizeComputer
    {
    public:
        int32_t Width(const YControl& control) const override;
        int32_t Height(const YControl& control) const override;
    };
    // From the minimal sizes, raised to the current size along an axis the
    // control does not stretch on.
    class MinimalSizeComputer final : public SizeComputer
    {
    public:
        int32_t Width(const YControl& control) const override;
        int32_t Height(const YControl& control) const override;
    };

    // With an owner, the layout is appended to the owner's layouts, which
    // own it from then on.
    explicit YLayout(YControl* owner);
    YLayout(const YLayout&) = delete;
    YLayout& operator=(const YLayout&) = delete;
    // Gives every control back (each loses its layout-placed flag and owning
    // layout); deletes none.
    ~YLayout() override;

    // "layoutspace", "deflayoutborderx", "deflayoutbordery" when present.
    virtual void LoadFromXML(YXMLItem& element);
    // The attributes of a child's element that this layout reads.
    virtual void LoadControlPlacement(YControl& control, YXMLItem& element);
    // Appends the control; returns its index.
    virtual int32_t AddControl(YControl& control);
    // Throws "Index out of range." when the control is not in the list.
    virtual void RemoveControl(YControl& control);
    // AddControl with a reset layout span: how code and the XML loader add.
    virtual void Add(YControl& control);
    virtual void Remove(YControl& control);
    virtual void SetSpan(YControl& control, int32_t columnSpan, bool skipCells);
    // Places the controls in the rectangle; returns what is left.
    virtual YRect Arrange(YControl& owner, const YRect& rect);
    virtual void ComputeSize(YControl& owner, YSizeAccumulators& sizes, const SizeComputer& computer);
    virtual void GetMinimalSize(YControl& owner, YSizeAccumulators& sizes);
    virtual void GetCurrentSize(YControl& owner, YSizeAccumulators& sizes);
    virtual YGrowFlag GetLayoutFlags();

    // Moves the control at one index to another (both clamped).
    void MoveControl(int32_t from, int32_t to);
    int32_t GetControlCount() const noexcept { return controls_.Count(); }
    YControl* GetControl(int32_t index) const noexcept { return controls_[index]; }
    int32_t IndexOf(const YControl* control) const noexcept;

    // The style's "deflayoutspace" plus the layout spacing; 0 while empty.
    int32_t GetSpacing() const;
    int32_t GetLayoutSpace() const noexcept { return layoutSpace_; }
    void SetLayoutSpace(int32_t space) noexcept { layoutSpace_ = space; }
    // -1: none; otherwise given to every control added.
    YPoint GetDefaultLayoutBorder() const noexcept { return defaultBorder_; }
    void SetDefaultLayoutBorder(YPoint border) noexcept { defaultBorder_ = border; }

protected:
    // The style of the first control's window (the window manager's current
    // one when that window has none); null while the list is empty.
    YStyle* GetFirstControlStyle() const;
    // Reads a decimal integer attribute, limited to the magnitude GUI
    // descriptions may give; false when absent.
    static bool ReadInteger(YXMLItem& element, const char* name, int32_t& value);

    YArray<YControl*> controls_;
    int32_t layoutSpace_ = 0;
    YPoint defaultBorder_{-1, -1};
};
