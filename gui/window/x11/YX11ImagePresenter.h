#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/control/YControlGeometry.h"
#include "gui/window/x11/YX11Connection.h"

class YBitmap;
struct _XGC;
struct _XImage;

// Puts rectangles of bitmaps (R, G, B, A bytes) into an X window: converts
// each into the window's pixel format in a band of up to kBandBytes and puts
// it, through memory shared with the server (MIT-SHM) when the server offers
// it and the attach succeeds, else through the connection. Rectangles are
// packed one after another into the shared band and sent without waiting;
// only when the band is full does the presenter wait until the server has
// read it (one round trip per band of pixels), and a rectangle larger than
// the band goes in pieces of rows. No picture of the window's whole size is
// kept. GUI thread only.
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
    // The window's size: the band holds no more than its pixels (a small
    // window, such as a menu, takes a small band); it grows with the window.
    void SetWindowSize(YSize size) noexcept;
    // Puts the source rectangle of the bitmap (clipped to it) into the
    // window with its top left at the target point.
    void Put(YXID window, const YBitmap& bitmap, YRect source, YPoint target);
    // The same rectangle of the bitmap at the same place in the window.
    void Present(YXID window, const YBitmap& bitmap, const YRect& rect)
    {
        Put(window, bitmap, rect, YPoint{rect.left, rect.top});
    }
    // Sends what was put to the server without waiting for it.
    void Flush() noexcept;
    // The window is gone or changes: its drawing state is dropped.
    void Release() noexcept;
    bool UsesSharedMemory() const noexcept { return shared_; }

private:
    void ReleaseImage() noexcept;
    bool PrepareImage(YXID window);
    // The band in memory shared with the server, or in ours.
    bool AttachSharedBand();
    void CreatePlainBand();
    // The bytes of an image row of that many pixels.
    int64_t RowBytes(int32_t width) const noexcept;
    // Waits until the server has read the band, free again from its start.
    void ReclaimBand();
    // The rectangle, which fits the band's free bytes, into the image at the
    // free bytes, and put.
    void PutPiece(YXID window, const YBitmap& bitmap, const YRect& source, YPoint target);

    YX11Connection& connection_;
    void* visual_ = nullptr;
    int depth_ = 0;
    YXID window_ = 0;
    _XGC* gc_ = nullptr;
    _XImage* image_ = nullptr; // the form of the band's pieces
    bool shared_ = false;
    int64_t bandBytes_ = kBandBytes; // the band's size when it is next made
    int64_t used_ = 0;               // bytes of the band in use since it was last free
    bool unread_ = false;            // puts from the shared band the server may not have read
    // The shared segment's record: the image points at it while it lives.
    struct SharedSegment;
    std::unique_ptr<SharedSegment> segment_;
    std::vector<uint8_t> plainPixels_;
};
