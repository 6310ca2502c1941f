#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/control/YControlGeometry.h"
#include "gui/window/x11/YX11Connection.h"

class YBitmap;
struct _XGC;
struct _XImage;

// Shows rectangles of a window's back bitmap (R, G, B, A bytes) in its X
// window: converts the rectangle into an image of the window's pixel format
// and puts it, through memory shared with the server (MIT-SHM) when the
// server offers it and the attach succeeds, else through the connection.
// The image holds a band of rows of the window's width, at most kBandBytes:
// a taller rectangle goes in bands, so that a window keeps no second picture
// of its whole size. It is made anew when the band's size changes.
// GUI thread only.
class YX11ImagePresenter
{
public:
    static constexpr int64_t kBandBytes = 256 * 1024;

    explicit YX11ImagePresenter(YX11Connection& connection) noexcept;
    ~YX11ImagePresenter();
    YX11ImagePresenter(const YX11ImagePresenter&) = delete;
    YX11ImagePresenter& operator=(const YX11ImagePresenter&) = delete;

    // The visual (an Xlib Visual*) and depth of the window it draws into.
    void SetFormat(void* visual, int depth) noexcept;
    // The rectangle is clipped to the bitmap.
    void Present(YXID window, const YBitmap& bitmap, YRect rect);
    // The window is gone or changes: its drawing state is dropped.
    void Release() noexcept;
    bool UsesSharedMemory() const noexcept { return shared_; }

private:
    void ReleaseImage() noexcept;
    bool PrepareImage(YXID window, int32_t width, int32_t height);
    bool AttachSharedImage(int32_t width, int32_t height);
    void CreatePlainImage(int32_t width, int32_t height);
    // The rows of the rectangle into the image's rows from 0.
    void Convert(const YBitmap& bitmap, const YRect& rect) noexcept;
    void PutBand(YXID window, const YRect& band);

    YX11Connection& connection_;
    void* visual_ = nullptr;
    int depth_ = 0;
    YXID window_ = 0;
    _XGC* gc_ = nullptr;
    _XImage* image_ = nullptr;
    bool shared_ = false;
    // The shared segment's record: the image points at it while it lives.
    struct SharedSegment;
    std::unique_ptr<SharedSegment> segment_;
    std::vector<uint8_t> plainPixels_;
};
