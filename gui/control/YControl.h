#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/YEventTarget.h"
#include "framework/core/YString.h"
#include "framework/platform/YERWLock.h"
#include "framework/values/YContent.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/YControlEvents.h"
#include "gui/control/YControlFlags.h"
#include "gui/control/YControlGeometry.h"
#include "gui/control/YControlLink.h"
#include "gui/control/YControlMessage.h"
#include "gui/control/YControlPropertyTable.h"
#include "gui/control/YKeyboardShortcut.h"
#include "gui/control/YRenderer.h"
#include "gui/control/YStyle.h"
#include "gui/control/YWindowRole.h"
#include "gui/control/content/YGuiEnumerations.h"

class YBitmap;
class YCursor;
class YDrawer;
class YDrawerOpenGL;
class YFont;
class YLayout;
struct YDocumentationContext;
struct YSizeAccumulators;
class YStringList;
class YWindowSystem;
class YXMLItem;

// What the control core keeps for painting a control and its window.
struct YInvalidationState
{
    YRect dirtyRect = kEmptyRect; // control coordinates
    YRect paintRect = kEmptyRect;
    // Root: window coordinates, right and bottom exclusive.
    YRect windowDirtyRegion = kEmptyRect;
    bool dirty = false;
    bool paint = false;
    bool windowDirty = false;
};

// The base of every widget and window: a node of the control tree. A control
// owns its children (a child built with a parent is appended to the parent's
// children and deleted with it; deleting a child takes it out), its layouts
// and its caption buttons. The window-wide state (style, renderer, focus,
// default-message receivers, owner and owned windows, move and resize, the
// window's reader/writer lock) lives in a record the root makes when it first
// needs it (YWindowRole.h); an ordinary control has none.
//
// Threads: GUI (host main) thread only. Setters and structural operations
// take the window lock for writing, queries for reading, always without a
// time-out; the lock is re-entrant, so any operation may call any other. A
// root without a native window has no lock and locks nothing.
class YControl : public YEventTarget
{
public:
    // Builds a control, appended to the parent's children when there is a
    // parent; an empty identifier becomes the next number of a process-wide
    // counter. Nothing is locked.
    YControl(YControl* parent, const YString& identifier);
    YControl(const YControl&) = delete;
    YControl& operator=(const YControl&) = delete;
    // Releases the subtree; closes (never deletes) the windows a root owns.
    ~YControl() override;

    // The registry of the GUI description's element and value type names
    // (gui/control/xml/YXmlLoader.h).
    class YXmlLoader;
    // Configures the control from the element that describes it: the
    // attributes every control understands, in a fixed order, then the
    // children its child elements describe. Overrides call this first and
    // read their own attributes after it. Members are written directly, the
    // setters lock; a failure leaves what was applied before.
    virtual void LoadFromXML(YXMLItem& element);
    // Builds the controls and layouts that the child elements describe, in
    // document order, under this control; elements nobody registered are
    // skipped. With addToLayout each new control goes into this control's
    // last layout. Nesting is bounded ("Elements are nested too deeply.").
    void LoadChildrenFromXML(YXMLItem& element, bool addToLayout);

    // The process-wide default of the close-when-inactive flag of new controls.
    static void SetDefaultCloseWhenInactive(bool on) noexcept;
    // While on, SetMousePosition leaves the pointer where it is.
    static void SetTabletMode(bool on) noexcept;
    static bool IsTabletMode() noexcept;

    // ---- Tree -------------------------------------------------------------
    YControl* GetParent() const noexcept { return parent_; }
    YControl* GetRoot() const noexcept { return root_; }
    bool IsRoot() const noexcept { return root_ == this; }
    int32_t GetChildCount() const noexcept { return int32_t(children_.size()); }
    YControl* GetChild(int32_t index) const noexcept { return children_[size_t(index)].get(); }
    int32_t IndexOfChild(const YControl* child) const noexcept;
    const YString& GetIdentifier() const noexcept { return identifier_; }

    // Creates a control of type T as the last child and returns it; the
    // arguments are those of T's constructor after the parent. The only
    // place where a control is made with new: its constructor joins this
    // control's children, which own it from then on. For children nobody
    // names; a composite holds the ones it names in YChild members
    // (YChild.h), which delete them before its other members die.
    template <class T, class... Args>
    T& Make(Args&&... args)
    {
        static_assert(std::is_base_of_v<YControl, T>, "Make creates controls");
        return *new T(this, std::forward<Args>(args)...);
    }
    // Takes a control built without a parent as the last child: its subtree
    // joins this control's window.
    template <class T>
    T& Adopt(std::unique_ptr<T> child)
    {
        static_assert(std::is_base_of_v<YControl, T>, "Adopt takes controls");
        T& adopted = *child;
        AdoptChild(std::unique_ptr<YControl>(std::move(child)));
        return adopted;
    }

    // Deletes the children from the index on, but with an index above 0 not
    // those kept on partial delete; drops the client control and all layouts.
    // Returns whether the focused control was among the deleted ones.
    bool DeleteChildren(int32_t first);
    // Moves all children, layouts and the client control to another control.
    void MoveChildrenTo(YControl* to, bool relayoutBoth);
    // Every descendant's root becomes this control's root.
    void SetRootOfSubtree() noexcept;
    void ResetInteractionState(bool resetWindowFocus) noexcept;
    // Marks the root as accepting dropped files when any descendant does.
    bool PropagateDropMark() noexcept;
    // Links every control of the tree (pre-order) into the tab ring.
    void BuildTabOrder();
    YControl* GetNextInTabRing() const noexcept { return nextInTabRing_; }
    YControl* GetPreviousInTabRing() const noexcept { return previousInTabRing_; }

    // ---- State queries -----------------------------------------------------
    const YControlFlags& Flags() const noexcept { return flags_; }
    // Writes the bits that have no setter (switches set while building,
    // state the core and the styles keep). Visibility and enablement go
    // through SetVisible and SetEnabled, which move the focus and send
    // Hidden; only the layout pass stores them here, placing what shows.
    YControlFlags& EditFlags() noexcept { return flags_; }
    bool IsCollapsed() const noexcept
    {
        return flags_.collapsed || (flags_.inactiveCollapse && !flags_.childrenActive);
    }
    // It and every ancestor are visible, and its displayed size is not empty.
    bool IsShown() const noexcept;
    bool IsFocused() const;
    bool IsCaptureHolder() const;
    bool IsWindowVisible() const;
    YControl* GetFocusedControl() const noexcept { return root_->Role().focusedControl; }

    // ---- Locks ---------------------------------------------------------------
    // The window's lock (the root's), null before the root is a window.
    YERWLock* GetWindowLock() const noexcept { return root_->Role().windowLock.get(); }
    // Creates the root's lock (done when the root becomes a window).
    void CreateWindowLock();

    // ---- Properties (setters take the write lock) ------------------------------
    const YString& GetHelp() const noexcept { return help_; }
    void SetHelp(const YString& text);
    const YString& GetCaption() const noexcept { return caption_; }
    YCaptionType GetCaptionType() const noexcept { return captionType_; }
    void SetCaption(const YString& text, YCaptionType type);
    YControl* GetClientControl() const noexcept { return clientControl_; }
    // Returns the previous client control.
    YControl* SetClientControl(YControl* child);
    YControlType GetControlType() const noexcept { return controlType_; }
    void SetControlType(YControlType type);
    YStdFont GetFont() const noexcept { return font_; }
    // Stores the font without a lock or an update: fonts are set while
    // building, before the first layout.
    void SetFont(YStdFont font) noexcept { font_ = font; }
    // The style's font (colour) of the control in its current draw state. No lock.
    YFont* GetStyleFont();
    YColor GetStyleColor(YStdColor color);
    // The colour a paint uses: the drawer's style's when it has one, else the control's.
    YColor GetStyleColor(YDrawer& drawer, YStdColor color);
    void SetEnabled(bool enabled);
    // The control that is enabled and shown with this one (a label); the
    // link ends when either control dies.
    YControl* GetLinkedControl() const noexcept { return linkedControl_; }
    void SetLinkedControl(YControl* control) noexcept { linkedControl_ = control; }
    // The style that applies: the window's own, else the window manager's
    // current style, else a plain style without borders.
    YStyle& GetStyle() const noexcept;
    YStyle* GetOwnStyle() const noexcept { return root_->Role().style; }
    void SetStyle(YStyle* style);
    void InheritStyle(const YControl& other);
    // Size := the style's default size, layout border := its default border.
    void SetDefaultSizeByStyle();
    void AddCaptionButton(std::unique_ptr<YCaptionButton> button);
    // Inserts at the index, clamped to 0 ... count; the control owns it.
    void InsertCaptionButton(int32_t index, std::unique_ptr<YCaptionButton> button);
    void DeleteCaptionButtons();
    int32_t GetCaptionButtonCount() const noexcept { return int32_t(CaptionButtons().size()); }
    YCaptionButton* GetCaptionButton(int32_t index) const noexcept { return CaptionButtons()[size_t(index)].get(); }
    // Bits 0 close, 1 maximize, 2 minimize, 3 help.
    uint8_t GetCaptionButtonSet() const noexcept { return captionButtonSet_; }
    void SetCaptionButtonSet(uint8_t set) noexcept { captionButtonSet_ = set; }
    // Stores a different set and updates the control.
    void SetCaptionButtons(uint8_t set);
    // Stores the caption type and updates the control.
    void SetCaptionType(YCaptionType type);
    // The rich caption when one is set, else a new single-line content of
    // the caption text (read lock).
    YContent GetCaptionContent() const;
    // Shares the content as the caption (its text flags become single line,
    // for every handle of it); no update. Setting the caption text drops it.
    void SetCaptionContent(const YContent& content);
    // Appends the control to the root's default-message receivers.
    int32_t AddDefaultMessageReceiver(YControl* control);
    int32_t GetDefaultMessageReceiverCount() const noexcept { return int32_t(root_->Role().defaultReceivers.size()); }
    YRenderer* GetRenderer() const noexcept { return root_->Role().renderer.get(); }
    void SetRenderer(std::unique_ptr<YRenderer> renderer) { root_->RoleToWrite().renderer = std::move(renderer); }
    YControlPropertyTable& Properties() noexcept { return properties_; }
    YInvalidationState& Invalidation() noexcept { return invalidation_; }
    YModalValue GetModalResult() const noexcept { return Role().modalResult; }
    void SetModalResult(YModalValue result) { RoleToWrite().modalResult = result; }
    YControl* GetOwnerWindow() const noexcept { return Role().ownerWindow; }
    // Owned windows are closed, not deleted, with their owner.
    void AddOwnedWindow(YControl* window);
    void RemoveOwnedWindow(YControl* window) noexcept;
    int32_t GetOwnedWindowCount() const noexcept { return int32_t(Role().ownedWindows.size()); }
    YControl* GetOwnedWindow(int32_t index) const noexcept { return Role().ownedWindows[size_t(index)]; }
    // Whether the control keeps a window's record (roots only, once needed).
    bool HasWindowRole() const noexcept { return windowRole_ != nullptr; }

    // Refresh after a property change: a root lays its window out again, a
    // visible control is repainted and repositioned; nothing before realization.
    void Update();
    // Recompute after a size-related change.
    void Relayout();
    // Positions the control and its visible descendants (realized windows).
    void UpdatePositions();
    // Controls of the subtree placed by a layout and sized automatically
    // take the style's default size.
    void ResetAutoSizes();
    // Adds a rectangle to the dirty rectangle; false when it lies inside.
    bool ExtendPendingPaintRect(const YRect& rect) noexcept;

    // ---- Geometry --------------------------------------------------------------
    YPoint GetPosition() const noexcept { return position_; }
    void SetPosition(YPoint position) noexcept { position_ = position; }
    YSize GetSize() const noexcept { return size_; }
    // Stores the size and nothing else (a layout's computed extent).
    void SetSizeValue(YSize size) noexcept { size_ = size; }
    // The size, or the collapsed size per axis where it is not 0 while collapsed.
    YSize GetDisplayedSize() const noexcept;
    // What a control of that size displays (the collapsed-size rule).
    YSize DisplayedSizeFor(YSize size) const noexcept;
    YSize GetMinimalSize() const noexcept { return minimalSize_; }
    void SetMinimalSizeValue(YSize size) noexcept { minimalSize_ = size; }
    YSize GetMaximalSize() const noexcept { return maximalSize_; }
    void SetMaximalSize(YSize size) noexcept { maximalSize_ = size; }
    YSize GetMinimalClientSize() const noexcept { return minimalClientSize_; }
    void SetMinimalClientSize(YSize size) noexcept { minimalClientSize_ = size; }
    YSize GetCollapsedSize() const noexcept { return collapsedSize_; }
    void SetCollapsedSize(YSize size) noexcept { collapsedSize_ = size; }
    YPoint GetScrollOffset() const noexcept { return scrollOffset_; }
    void SetScrollOffset(YPoint offset) noexcept { scrollOffset_ = offset; }
    // The top-left corner in window coordinates.
    YPoint GetWindowOrigin() const noexcept { return windowOrigin_; }
    // A window point in this control's coordinates.
    YPoint ToLocal(YPoint windowPoint) const noexcept
    {
        return YPoint{windowPoint.x - windowOrigin_.x, windowPoint.y - windowOrigin_.y};
    }
    // Where a mouse or key message happened, in this control's coordinates.
    YPoint GetLocalPoint(const YControlMessage& message) const noexcept
    {
        return ToLocal(YPoint{message.x, message.y});
    }
    const YRect& GetInnerRect() const noexcept { return innerRect_; }
    const YRect& GetClientRect() const noexcept { return clientRect_; }
    const YRect& GetFullClientRect() const noexcept { return fullClientRect_; }
    const YRect& GetVisibleRect() const noexcept { return visibleRect_; }
    float GetScale() const noexcept { return scale_; }
    void SetScale(float scale) noexcept { scale_ = scale; }
    YControl* GetCollapseLink() const noexcept { return collapseLink_; }
    void SetCollapseLink(YControl* control) noexcept { collapseLink_ = control; }

    // Layout attributes.
    int32_t GetLayoutSpan() const noexcept { return layoutSpan_; }
    void SetLayoutSpan(int32_t span) noexcept { layoutSpan_ = span; }
    YPoint GetLayoutRatio() const noexcept { return layoutRatio_; }
    void SetLayoutRatio(YPoint ratio) noexcept { layoutRatio_ = ratio; }
    YPoint GetLayoutBorder() const noexcept { return layoutBorder_; }
    void SetLayoutBorder(YPoint border) noexcept { layoutBorder_ = border; }
    // A YPlacement bit set.
    uint8_t GetLayoutPlacement() const noexcept { return layoutPlacement_; }
    void SetLayoutPlacement(uint8_t placement) noexcept { layoutPlacement_ = placement; }
    int32_t GetLayoutCount() const noexcept { return int32_t(layouts_.size()); }
    YLayout* GetLayout(int32_t index) const noexcept { return layouts_[size_t(index)].get(); }
    // A layout built with this control as owner is already appended.
    void AddLayout(std::unique_ptr<YLayout> layout);
    // Creates a layout of type T as the last layout and returns it; the
    // arguments are those of T's constructor after the owner. The only place
    // where a layout is made with new: its constructor joins this control's
    // layouts, which own it from then on.
    template <class T, class... Args>
    T& MakeLayout(Args&&... args)
    {
        static_assert(std::is_base_of_v<YLayout, T>, "MakeLayout creates layouts");
        return *new T(this, std::forward<Args>(args)...);
    }
    // Deletes every layout (their controls stay children, no longer placed).
    void RemoveLayouts() noexcept;
    // Moves the layout at one index to another (both clamped).
    void MoveLayout(int32_t from, int32_t to) noexcept;
    YLayout* GetOwningLayout() const noexcept { return owningLayout_; }
    void SetOwningLayout(YLayout* layout) noexcept { owningLayout_ = layout; }

    // Size setters (write lock).
    void SetSize(YSize size);
    virtual void SetSizeFromRect(YSize size);
    void SetRect(const YRect& rect);
    void RefreshWindowRect(bool takeSize);
    // The control rectangle as the style shows its content (pressed looks move it).
    YRect GetContentRect() const;
    void UpdateClientRect();
    void UpdateWindowPosition();
    // Places the control in an area by its layout placement, ratio, border
    // and the plastic flag. No lock: the layouts hold it.
    void PlaceInArea(const YRect& area);
    // The top-left corner relative to the parent's origin.
    YPoint GetPositionInParent() const noexcept;
    // The displayed rectangle in the parent's coordinates.
    YRect GetRectInParent() const noexcept
    {
        const YPoint at = GetPositionInParent();
        return MakeRect(at.x, at.y, GetDisplayedSize());
    }
    YRect GetWindowScreenArea() const;
    void MoveIntoScreen(YPoint screenPoint);
    void SetWindowScreenPosition(YPoint screenPoint);
    YPoint GetMousePositionInControl() const;
    YPoint GetScreenPosition() const;
    // Moves the pointer (not in tablet mode); returns where it really is.
    YPoint SetMousePosition(YPoint controlPoint);
    // The point (window coordinates) lies in the visible rectangle.
    bool ContainsPoint(YPoint windowPoint) const noexcept;

    // Window move and resize by the mouse (window roots).
    virtual YWindowEdge HitTestBorder(YPoint windowPoint);
    virtual void BeginWindowResize(YPoint windowPoint, YWindowEdge edges);
    virtual void BeginWindowMove(YPoint windowPoint);
    void ComputeResizeRect(YPoint windowPoint);
    // The mouse moved while a move or resize runs.
    void ContinueWindowTracking(YPoint windowPoint);
    // The left button was released: the move or resize ends.
    void EndWindowTracking(YPoint windowPoint);
    void ShowResizeFrame();
    void HideResizeFrame();
    YWindowEdge GetResizeEdge() const noexcept { return Role().resizeEdge; }
    // During a resize the new screen rectangle (x, y, width, height); during
    // a move the start point in its first two values.
    const int32_t* GetMoveResizeTrack() const noexcept { return Role().track; }
    int8_t GetGripWidth() const noexcept { return Role().gripWidth; }
    void SetGripWidth(int8_t width) { RoleToWrite().gripWidth = width; }

    // ---- Layout pass --------------------------------------------------------
    // Computes minimal and current sizes of the subtree, bottom-up.
    void PerformLayout();
    // Axis 0: the outer height a plastic control needs for an outer width;
    // axis 1: the outer width for an outer height.
    int32_t GetOuterExtentFor(int32_t axis, int32_t size);
    // Raises the size to one whose aspect suits the screen (plastic controls).
    void AdaptPlasticSize(int32_t& width, int32_t& height);
    // ComputeSizeFromLayouts on every adapting control, children first.
    void ComputeInitialSizes();

    // ---- Virtual operations ---------------------------------------------------------
    // Drops the data the style and the renderer keep for the subtree.
    virtual void ReleaseStyleData();
    virtual void PrepareLayout() {}
    // The client size the control's own content needs.
    virtual void GetMinimalSize(int32_t& width, int32_t& height);
    virtual void GetMinimalSizeForLayout(int32_t& width, int32_t& height);
    // Bit 0: can grow horizontally; bit 1: vertically.
    virtual YGrowFlag GetLayoutFlags();
    virtual void ComputeSizeFromLayouts();
    // Plastic controls: axis 0 turns a client width into the client height
    // it needs, axis 1 a client height into a width. The base throws
    // 'Service "{0}" is not implemented.'.
    virtual int32_t GetExtentFor(int32_t axis, int32_t size);
    // Runs after the style computed the client rectangle; may adjust both.
    virtual void OnClientRectComputed(YRect& /*innerRect*/, YRect& /*clientRect*/) {}
    // Recomputes the control's rectangles and places its children.
    virtual void UpdatePosition();
    virtual uint32_t GetExtraInfo() { return 0; }
    virtual bool HasCustomHelp() { return false; }
    // Calls the change notification's handlers at once.
    virtual void ExecuteOnChange();
    // Posts the change notification to the event processor.
    virtual void FireNotify();
    // Tells the control that something it holds changed; nothing here.
    virtual void NotifyHook() {}
    virtual bool QueryClose() { return true; }
    virtual void OnCollapseChanged() {}
    // Posts the closed notification; true when it was queued.
    virtual bool OnClose();
    // Offers dropped files; the base passes them to the parent, false at the root.
    virtual bool DropFiles(const YStringList& paths);
    // Runs after the window's rectangle went to its native window.
    virtual void OnWindowRectApplied() {}

    // ---- Window state (virtual) ------------------------------------------------
    // Writes the control's state into the element (read lock); true when
    // anything was written. Subclasses call the base first.
    virtual bool SaveState(YXMLItem& element);
    // Applies a state element (write lock).
    virtual void LoadState(YXMLItem& element);
    // A child that saves its state found no element of its own.
    virtual void OnNoSavedState() {}

    // ---- Help and documentation (virtual) ------------------------------------------
    // Sets "info" to the help text when there is one.
    virtual void CollectHelpInfo(YXMLItem& element);
    // Shows the help of the subject (mode 0: the help key, 1: the help
    // button); the base hands it to the root, which asks the window manager.
    virtual void ShowHelp(int32_t mode, YControl* subject);
    // The help of this control, as the help key shows it.
    void ShowHelp() { ShowHelp(0, this); }
    // Everything expanded, enabled and open for a documentation screenshot.
    virtual void PrepareGenerateDoc();
    // Documentation of the control's own; nothing in the base.
    virtual void GenerateDoc(YDocumentationContext& /*context*/) {}

    // ---- Messages (virtual) -----------------------------------------------------
    // Sees a message before it goes to the child under the mouse (mouse
    // kinds) or to the focus-path child (keys); non-zero stops it. The base
    // cancels a pending drag on a press, runs the window move or resize at
    // the root and matches the before-children shortcuts.
    virtual int32_t PreProcessMessage(YControl* child, const YControlMessage& message);
    // The control's own handling; non-zero when handled. The base moves the
    // focus on Tab, Shift+Tab and the arrows, cancels a drag or closes the
    // window on Escape, and closes a close-when-inactive modal window that
    // was deactivated.
    virtual int32_t ProcessMessage(const YControlMessage& message);
    // What a message nobody handled does at the root: a left press starts a
    // window resize on a border, or a move where the window may be dragged.
    virtual int32_t ProcessDefaultMessage(const YControlMessage& message);
    // Drag and drop: the pointer moved over the control during a drag (the
    // point in its coordinates); the source is dropped here (a result agreed
    // between source and target, 0: refused); a drag from this control ended.
    virtual void DragOver(YControl* source, YPoint point);
    virtual int8_t AcceptDrop(YControl* source, YPoint point);
    virtual void DragFinished(YControl* target, YPoint point, int8_t result);
    // Cancels every mouse state at and below the control.
    virtual void CancelCapture();
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();
    // The cursor at a point (control coordinates): a standard cursor, or a
    // cursor of the control's own through the out pointer.
    virtual YStdCursor GetCursorAt(YPoint point, YCursor*& cursor);

    // ---- Painting (virtual) -------------------------------------------------------
    // YDrawState bits for the style: enabled in the tree, focused, hot
    // (pointer over a control with the hot look), clicked (left pressed on a
    // control with the pressed look).
    virtual uint8_t GetDrawState();
    // Asks the style to paint the control's element; true when the content
    // is to be painted too.
    virtual bool PaintBackground(YDrawer& drawer);
    // Paints the content; nothing in the base.
    virtual void Paint(YDrawer& /*drawer*/) {}

    // ---- Message routing ------------------------------------------------------------
    // Routes a message into the subtree (the window system calls it on the
    // root); non-zero when handled.
    int32_t DispatchMessage(const YControlMessage& message);
    // Hands files dropped on the window to the control that accepts them.
    bool DeliverDroppedFiles(const YStringList& paths);
    // The first visible child whose visible rectangle holds the window point, or null.
    YControl* GetChildAt(YPoint windowPoint) const;
    // The innermost control under the window point (this one when no child is).
    YControl* GetDeepestChildAt(YPoint windowPoint);
    // Message modifier bits of the current system event; 0 without a native window.
    uint8_t GetModifierKeys() const;
    // The mouse in window coordinates; (0, 0) without a native window.
    YPoint GetMousePosition() const;
    // A root that is movable and not embedded.
    bool IsWindowMovable() const noexcept;
    bool IsPointInCaption(YPoint controlPoint) const;
    // The first shown modal window among the windows this one owns, depth first.
    YControl* FindShownModalOwnedWindow() const;

    // ---- Focus --------------------------------------------------------------------------
    // Gives the control the keyboard focus (a root also comes to the front);
    // the old focus gets focus-lost first. Returns the focus-gained result.
    int32_t SetFocus();
    // Move the focus along the tab ring to the next (previous) control that
    // can take it.
    void FocusNext();
    void FocusPrevious();
    bool CanTakeFocus() const;
    // Null when the chain ends, this control when it comes back here.
    YControl* GetNextFocusable() const;
    YControl* GetPreviousFocusable() const;
    // The window's focused control is this one or lies below it.
    bool ContainsFocus() const;
    // Enabled, with every ancestor that governs it enabled.
    bool IsEnabledInTree() const;

    // ---- Mouse capture, hover and cursors -----------------------------------------------
    void CaptureMouse();
    void SetCaptureChild(YControl* child);
    void ReleaseMouse();
    void ClearCapturePath();
    void SetHoverChild(YControl* child);
    // Re-evaluates the hover path for a window point (child: the child under
    // it, null to look it up).
    void UpdateHover(YPoint windowPoint, YControl* child);
    // Shows the cursor of the control for a point in its coordinates.
    void UpdateCursorAt(YPoint controlPoint);
    // Shows the cursor for the pointer's place (the forced cursor wins).
    void UpdateMouseCursor();
    // Starts dragging from this control: mouse messages go to whatever lies
    // under the pointer until the left release drops.
    void StartDragDrop();
    // Ends a drag at this control (the left release) and clears the drag source.
    void FinishDragDrop(const YControlMessage& message);
    // Brings the window to the front, or the modal window that blocks it.
    void ActivateWindow();
    bool IsInputAllowed() const;
    YControl* GetActiveModalWindow() const;
    YControl* FindInnermostModalWindow() const;
    YControl* GetHoverChild() const noexcept { return hoverChild_; }
    YControl* GetCapturePathChild() const noexcept { return capturePathChild_; }
    YControl* GetFocusPathChild() const noexcept { return focusPathChild_; }

    // ---- Invalidation and painting ----------------------------------------------------
    // Marks a rectangle (control coordinates) stale; nothing is painted now.
    void InvalidateRect(const YRect& rect);
    void Invalidate();
    // Passes a rectangle to the renderer (paint lock); false when it is
    // empty, already stale or the window repaints whole anyway.
    bool MarkDirty(const YRect& rect);
    // The whole displayed area (the view's back bitmap changed size).
    void MarkAllDirty();
    // Hands the window's pending dirty region to the window system.
    void FlushDirtyRegion();
    // Drops the window's pending dirty region when the window system is
    // about to paint all of it (window rectangle, inclusive), so it is not
    // handed over and painted again.
    void ForgetDirtyRegionWithin(const YRect& rect);
    // Paints the window's stale controls (the native view's paint step);
    // never lets an exception out.
    void PerformPaintDispatch();
    // Background, then content, of this control (called by the renderers).
    void PaintSelf(YDrawer& drawer, const YRect& clip);
    // Drops the renderer's cache of the subtree and tells each shown control
    // that it was hidden.
    void NotifyHidden();
    // Paints the window through an OpenGL drawer from now on (the view made
    // its context current).
    void UseWindowRenderer(YDrawerOpenGL& drawer);

    // ---- Windows ------------------------------------------------------------------------------
    // The owner argument of ShowModal and ShowModalNoWait that keeps the
    // window's current owner.
    static YControl* CurrentOwner() noexcept { return reinterpret_cast<YControl*>(~uintptr_t(0)); }

    // Makes this root a free-standing top-level window, created hidden: its
    // window lock, the native window (at least 16 x 16; the control keeps
    // its own size), a software renderer unless it has one, the owner's
    // window (when it has a native window) as owner, and the window
    // manager's list. The platform flag goes to the window system unchanged;
    // a view-only window is a bare view for a host to embed.
    void CreateWindow(YControl* owner, const YString& caption, int32_t platformFlag, YPoint position, YSize size,
                      bool viewOnly);
    // Gives an existing root a native window without a lock or an owner
    // (the editor's root, before the host attaches it); nothing when it has one.
    void CreateEmbeddedWindow(int32_t platformFlag, bool viewOnly);
    // Attaches the window's view to the host's view (null detaches it) and
    // sets the embedded flag accordingly.
    void SetParentWindowHandle(void* hostView);
    // The owner control's window owns this window from now on (null: none).
    void SetOwnerWindow(YControl* owner);
    // Hides the window and, first, the windows it owns; writes the state
    // file when the window keeps one.
    void HideWindow();
    // Shows the window as a blocking modal window of the owner (null: none,
    // CurrentOwner(): keep it) and returns its modal result (a YModalValue);
    // "cancel" at once without a native window. The window lock is not held
    // while the window system's modal loop runs.
    virtual YModalValue ShowModal(YControl* owner);
    // The same without blocking: CloseWindow stores the result later.
    virtual void ShowModalNoWait(YControl* owner);
    // Where a pop-up (value and graph menus) shows: lays this window out and
    // puts it at the mouse, moved into the screen's work area.
    void PlaceAtMouse();
    // Whether the minimize button applies: no embedded window on the way up
    // the owners of modal windows.
    bool CanMinimize() const;
    // Handles the window system's pending events.
    void ProcessWindowEvents();
    // Handles them while only this window takes input (progress windows).
    void FlushMessagesOfThisWindow();

    // Shows a window and its owned windows marked shown, realizing it first.
    void ShowWindow();
    // The first layout and preparation of a window (state file, tab order,
    // sizes, shape, centring once); what Update runs on a realized root.
    void RealizeWindow();
    // Centres the window on the work area of its owner's screen.
    void CenterWindow();
    // Shrinks a window larger than the work area into it, then places the
    // native window at the control's rectangle. No lock.
    void FitWindowToScreen();
    // Paints the window's pending areas at once.
    void UpdateWindow();
    // Shows the window as a non-blocking modal window of its owner, brings
    // it to the front and paints it at once (progress windows).
    void RepaintNow();
    // Closes a window with a modal result: a blocking modal window ends its
    // loop (the first result stays), any other window closes.
    void CloseWindow(YModalValue result);
    // Closes the owned windows first (modal ones end with "cancel").
    void CloseWindowTree();
    // Closes the owned windows, then hides this one and notifies once.
    void CloseAndNotify();
    // Runs the layout pass at once (an automatically sized control from
    // scratch) without updating the window on the way.
    void LayoutNow();
    // Handles window events and posted events about every 10 ms until the
    // milliseconds have passed; returns the time then, in milliseconds.
    int64_t PumpMessagesFor(int32_t milliseconds);
    // Copies the window's image into the bitmap, with the wait cursor shown.
    bool GrabWindowImage(YBitmap& target);

    // Collapsing (the control and its collapse ring).
    void SetCollapsed(bool collapsed);
    void ToggleCollapsed();
    void SetVisible(bool visible);
    // The caption buttons' work.
    bool IsMaximized() const;
    void MaximizeWindow();
    void RestoreWindow();
    void ToggleMaximize();
    void MinimizeWindow();
    // Closes the window tree when QueryClose allows it.
    void CloseFromCaption();
    // The help button: the documentation run with Command, Option and Shift
    // held in documentation mode, else the help of this control.
    void OnHelpButton();
    // The help button with Command and Shift (not Option): a screenshot.
    void OnHelpButtonScreenshot();

    // ---- Window state files -------------------------------------------------------------------
    // "Window_<identifier>.winstate" in the module's user data folder; a
    // path separator, '%' or a control character of the identifier is
    // written as %XX. Empty without a window manager module.
    YString GetStateFilePath() const;
    // Writes the window root's state; false on success, true when a
    // YException stopped it (the old file then stays as it was).
    bool SaveStateFile();
    // Applies the state file when there is one; false when one was applied,
    // true when there was none or it could not be read.
    bool LoadStateFile();

    // ---- Documentation --------------------------------------------------------------------------
    // Takes a documentation screenshot of the shown control and writes its
    // documentation; a name (empty: the identifier) is documented once per
    // context, "#" every time. Level 0 plain, above 0 as a sub-window, below
    // 0 as the context's default level says.
    void GenerateDocScreenshot(YDocumentationContext& context, const YString& name, int32_t level);

    // Removes the native window: clears the window flag, leaves the window
    // manager's list and the owner's owned windows, and lets the window
    // system destroy it.
    void DestroyNativeWindow();

    // The window system of the library's window manager, or null.
    static YWindowSystem* GetWindowSystem() noexcept;

    // Click events: a button released inside the control, a button's press
    // (YButton), a double-click inside the control. The parameters carry the
    // control and the window point (YControlEventParams.h). The events are
    // made when one is first reached.
    YControlClickEvent& GetLeftClickEvent() { return Events().leftClick; }
    YControlClickEvent& GetRightClickEvent() { return Events().rightClick; }
    YControlClickEvent& GetMiddleClickEvent() { return Events().middleClick; }
    YControlClickEvent& GetPressEvent() { return Events().press; }
    YControlClickEvent& GetLeftDoubleClickEvent() { return Events().leftDoubleClick; }
    YControlClickEvent& GetRightDoubleClickEvent() { return Events().rightDoubleClick; }
    YControlClickEvent& GetMiddleDoubleClickEvent() { return Events().middleDoubleClick; }
    // Notify events: the change notification (ExecuteOnChange, FireNotify);
    // the state-loaded one, called by value controls and edits after their
    // state (or its defaults) was applied; the close event (OnClose).
    YControlNotifyEvent& GetChangeEvent() { return Events().change; }
    YControlNotifyEvent& GetStateLoadedEvent() { return Events().stateLoaded; }
    YControlNotifyEvent& GetCloseEvent() { return Events().close; }
    // Keyboard shortcuts: unhandled key presses are posted to it.
    YOnKeyboardShortcut& GetKeyboardShortcutEvent() { return Events().keyboardShortcut; }
    // The events when one was reached, else null: raising an event nobody
    // reached has no handler to call.
    YControlEvents* GetEventsIfMade() const noexcept { return events_.get(); }

protected:
    // Child links of the window-wide chains.
    YControl* focusPathChild_ = nullptr;
    YControl* hoverChild_ = nullptr;
    YControl* capturePathChild_ = nullptr;

private:
    friend class YLayout;
    friend class YControlLink;

    // The rich caption and the caption buttons, made when first set.
    struct CaptionParts
    {
        std::optional<YContent> content;
        std::vector<std::unique_ptr<YCaptionButton>> buttons;
    };

    void InitDefaults() noexcept;
    CaptionParts& CaptionPartsToWrite();
    const std::vector<std::unique_ptr<YCaptionButton>>& CaptionButtons() const noexcept;
    YControlEvents& Events();
    // The window's record, or its defaults while there is none.
    const YWindowRole& Role() const noexcept { return windowRole_ ? *windowRole_ : NoWindowRole(); }
    static const YWindowRole& NoWindowRole() noexcept;
    // The window's record, made when it is first written.
    YWindowRole& RoleToWrite();
    void AdoptChild(std::unique_ptr<YControl> child);
    // Steps of the message routing.
    int32_t DispatchMouseMessage(YControlMessage& message);
    int32_t DispatchKeyMessage(YControlMessage& message);
    int32_t HandleMessage(YControlMessage& message, bool withPressedFlags);
    bool HandlesMouseMessage(const YControlMessage& message);
    int32_t FinishUnhandledMessage(const YControlMessage& message);
    void BeforeProcessMessage(const YControlMessage& message);
    void AfterProcessMessage(const YControlMessage& message);
    void RepaintHotLook();
    // Follows the tab ring along one of its links (see GetNextFocusable).
    YControl* FindFocusable(YControl* YControl::*link) const;
    void SendHoverMessage(YMessageKind kind);
    bool TrackWindowMoveResize(YPoint windowPoint);
    bool EndWindowMoveResize(YPoint windowPoint);
    // Steps of the paint dispatch.
    void ComputePaintRects(const YRect* inherited);
    void PaintTree();
    void DeleteChildAt(size_t index);
    void LeaveTabRing() noexcept;
    // Leaves the owner's owned windows; the owner stays this window's.
    void LeaveOwnedWindows() noexcept;
    void DetachFromParent() noexcept;
    void ComputeClientRects();
    void UpdatePositionsOfSubtree();
    void UpdateHelpButtonFlag();
    int32_t GetWindowX() const noexcept;
    int32_t GetWindowY() const noexcept;
    int32_t PlaceOnAxis(int32_t ratio, int32_t border, int32_t low, int32_t high, bool lowBit, bool highBit,
                        int32_t& extent) const noexcept;
    void ApplyTrackedResize();
    // Steps of the window state.
    bool SaveWindowGeometry(YXMLItem& element);
    void LoadWindowGeometry(YXMLItem& element);
    // Steps of showing and closing.
    void ShowModalSetUp(YControl* owner, bool nonBlocking);
    void CollapseWithinWindow();
    void SetMaximized(bool maximized);
    // Steps of the layout pass.
    YSize SizePlasticClient(YControl& client, int32_t innerWidth, int32_t innerHeight, YSize clientSize);
    void AddMinimalClientSize(YStyle& style, YSizeAccumulators& sizes) const;
    void AddClientControl(YSizeAccumulators& sizes, YSize extent);
    bool AddFreeChildren(YSizeAccumulators& sizes) const;
    void AddPlasticAdaptedSize(YSizeAccumulators& sizes);
    YSize OuterSizeFor(YStyle& style, const YSizeAccumulators& sizes);
    int32_t OffsetInParent(int32_t position, int32_t scroll, int32_t parentClientEdge) const noexcept;

    std::unique_ptr<YControlEvents> events_;
    YControlFlags flags_;
    YControlPropertyTable properties_;
    YString identifier_;
    std::vector<std::unique_ptr<YControl>> children_;
    YControl* root_;
    YControl* parent_;
    YControl* nextInTabRing_ = nullptr;
    YControl* previousInTabRing_ = nullptr;
    YPoint position_;
    YSize size_;
    YSize minimalSize_;
    YSize maximalSize_{kNoSizeLimit, kNoSizeLimit};
    YSize minimalClientSize_;
    YSize collapsedSize_;
    YPoint scrollOffset_;
    YPoint windowOrigin_;
    YRect innerRect_ = kEmptyRect;
    YRect clientRect_ = kEmptyRect;
    YRect fullClientRect_ = kEmptyRect;
    YRect visibleRect_ = kEmptyRect;
    float scale_ = 1.0f;
    YControlLink collapseLink_;
    int32_t layoutSpan_ = 0;
    YPoint layoutRatio_{100, 100};
    YPoint layoutBorder_;
    YControl* clientControl_ = nullptr;
    std::vector<std::unique_ptr<YLayout>> layouts_;
    YLayout* owningLayout_ = nullptr;
    uint8_t layoutPlacement_ = YPlacement::LeftCenter;
    YInvalidationState invalidation_;
    YString caption_;
    std::unique_ptr<CaptionParts> captionParts_;
    YCaptionType captionType_ = YCaptionType::None;
    YControlType controlType_ = YControlType::Control;
    YStdFont font_ = YStdFont::Normal;
    uint8_t captionButtonSet_ = 15;
    YString help_;
    YControlLink linkedControl_;
    std::unique_ptr<YWindowRole> windowRole_;
    // The links other controls hold to this one, cleared when it dies.
    YControlLink* incomingLinks_ = nullptr;
};

// The identifiers from the root down to the control, each cut to the maximal
// length, empty ones skipped, joined with "_".
YString GetControlIdentifierPath(const YControl* control, int32_t maximalLength);

// Routes a message to a control of another place or window: the position of
// a mouse message moves from the source's window coordinates into the
// target's.
int32_t ForwardMessageToControl(YControl& source, YControl& target, const YControlMessage& message);

// The work area of the screen holding the control's centre (the main
// screen's without a control); the whole plane without a window system.
YRect GetScreenArea(const YControl* control);
YPoint GetScreenMousePosition();

// Holds the window lock of a control's window for one scope; nothing while
// the root has no lock.
class YWindowLockGuard
{
public:
    YWindowLockGuard(const YControl& control, uint32_t mode)
        : guard_(control.GetWindowLock(), mode, YSynchronizer::kWaitForever)
    {
    }

private:
    YSynchronizationObjectGuard guard_;
};

// Clears the root's realized flag for one scope and restores it, so that the
// changes made meanwhile do not update the window one by one.
class YRealizedSuspension
{
public:
    explicit YRealizedSuspension(YControl& control) noexcept : root_(*control.GetRoot()), saved_(root_.Flags().realized)
    {
        root_.EditFlags().realized = false;
    }
    ~YRealizedSuspension() { root_.EditFlags().realized = saved_; }
    YRealizedSuspension(const YRealizedSuspension&) = delete;
    YRealizedSuspension& operator=(const YRealizedSuspension&) = delete;

private:
    YControl& root_;
    bool saved_;
};
