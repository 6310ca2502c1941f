#pragma once

#include <memory>
#include <vector>

#include "gui/opengl/YDrawerOpenGL.h"
#include "gui/window/YClickCounter.h"
#include "gui/window/YEditorView.h"
#include "gui/window/YWindowDescriptor.h"
#include "gui/window/x11/YX11Connection.h"
#include "gui/window/x11/YX11ImagePresenter.h"
#include "sdk/glx/YGLXViewContexts.h"

// What the X11 window system keeps of one framework window: its view, an X
// window that is the whole window of a free window (top level, undecorated)
// or a child of the host's window (or of the connection's hidden holder
// window while detached) for an embedded one; the OpenGL context and drawer
// when the view paints with OpenGL, else the presenter that puts the layers'
// pixels into the X window (no back bitmap is kept but while a screenshot is
// taken); the area waiting to be painted, the state of a drop in progress
// and the editor view that turns the view's input into messages. It releases its X
// resources when it goes (with the window's control or DestroyWindow) and
// keeps the connection open until then. GUI thread only.
class YX11Window final : public YWindowDescriptor
{
public:
    YX11Window(YControl& window, std::shared_ptr<YX11Connection> connection, bool embedded);
    ~YX11Window() override;

    YX11Connection& GetConnection() const noexcept { return *connection_; }
    YEditorView& GetEditorView() noexcept { return view_; }
    YClickCounter& GetClickCounter() noexcept { return clicks_; }

    // ---- The view's X window ------------------------------------------------
    YXID GetViewWindow() const noexcept { return viewWindow_; }
    // Creates the X window at the size, with the OpenGL visual when given
    // (else the screen's default), inside the holder (embedded) or the root.
    void CreateViewWindow(YPoint position, YSize size, YGLXSharedContext* gl);
    // The server destroyed the window (with the host's window it was in).
    void ViewWindowDestroyed() noexcept;
    // The host's window the view is embedded in; 0 in the holder window.
    YXID GetParentWindow() const noexcept { return parentWindow_; }
    // Moves the view into the host's window (0: back into the holder); false
    // when the host's window does not exist.
    bool Reparent(YXID parent);
    void DefineCursor(YXID cursor);

    // ---- Painting --------------------------------------------------------------
    YX11ImagePresenter& GetPresenter() noexcept { return presenter_; }
    YGLXWindowContext* GetGLContext() noexcept { return glContext_.get(); }
    YDrawerOpenGL& GetGLDrawer() noexcept { return glDrawer_; }
    bool UsesOpenGL() const noexcept { return glContext_ && glContext_->IsCreated(); }
    // Takes the context made for the view; null drops it (software painting).
    void SetGLContext(std::unique_ptr<YGLXWindowContext> context) noexcept;

    // The window area the platform still has to paint (inclusive), also
    // what the server lost and asked for again.
    YRect dirtyRect = kEmptyRect;
    // Software painting: the size the window was last painted whole at
    // (none yet: 0 by 0), and the serial number of the first request of the
    // latest paint of the whole window. An exposure the server reported
    // before it got to that request is covered by that paint.
    YSize paintedSize;
    unsigned long wholePaintSerial = 0;
    bool visible = false;    // shown and not closed
    bool mapped = false;     // as the server last said
    bool focusOnMap = false; // take the keyboard focus once mapped
    bool modalEnded = false; // the running modal loop is to end
    bool acceptsDrops = false;
    // A free window taken off the screen while the host hid the editor it
    // belongs to; it comes back when the host shows the editor again.
    bool hiddenWithHost = false;
    // Where on the screen the latest button press was: a caption drag the
    // window manager takes over starts from there, wherever the pointer has
    // gone since (a busy loop reads the press late).
    YPoint lastPressOnScreen;
    // Sizes asked of the server for a free window whose notify has not come
    // yet, oldest first. Such a notify is the echo of our own request, not a
    // new size: taken back, two sizes asked in a row would chase each other
    // for ever.
    std::vector<YSize> askedSizes;
    // Whether the size is the echo of a size asked; it and the older asks go.
    bool TakeAskedSize(YSize size);
    // An embedded view: whether the host's window shows it (as last seen),
    // and the host's top-level window watched besides the parent (0: none).
    bool hostShows = true;
    YXID hostTopLevel = 0;

    // A drop in progress (XDND).
    struct Drop
    {
        YXID source = 0;
        int version = 0;
        bool offersUriList = false;
        YPoint rootPoint;
        unsigned long time = 0;
        bool awaitingData = false;
    } drop;

private:
    void DestroyViewWindow() noexcept;
    // Deletes the drawer's OpenGL objects while the view's window and context
    // still exist.
    void ReleaseGLObjects() noexcept;
    void ReleaseHolderWindow() noexcept;

    std::shared_ptr<YX11Connection> connection_;
    YEditorView view_;
    YClickCounter clicks_;
    YXID viewWindow_ = 0;
    YXID colormap_ = 0;
    YXID parentWindow_ = 0;
    YXID cursor_ = 0;
    bool holdsHolder_ = false; // an embedded view keeps the connection's holder window
    YX11ImagePresenter presenter_;
    // Destroyed before the view's window goes.
    std::unique_ptr<YGLXWindowContext> glContext_;
    YDrawerOpenGL glDrawer_;
};
