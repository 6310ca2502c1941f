#include "gui/window/x11/YX11ImagePresenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "gui/drawing/YBitmap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

struct YX11ImagePresenter::SharedSegment
{
    XShmSegmentInfo info{};
};

namespace
{
// Where a colour channel of 8 bits goes in a pixel of the visual.
struct ChannelPlace
{
    int shift = 0; // of the channel's top bit within the mask, from bit 0
    int width = 0;
};

ChannelPlace PlaceOf(unsigned long mask) noexcept
{
    if (mask == 0)
        return {};
    return ChannelPlace{std::countr_zero(mask), std::popcount(mask)};
}

unsigned long Put(uint8_t value, const ChannelPlace& place) noexcept
{
    if (place.width == 0)
        return 0;
    const unsigned long v = place.width >= 8 ? (unsigned long)value << (place.width - 8) : value >> (8 - place.width);
    return v << place.shift;
}

// A pixel as the usual visual holds it on a little-endian machine (red in
// bits 16-23), in a form the compiler turns into vector shuffles.
uint32_t SwapRedBlue(const YColor& c) noexcept
{
    uint32_t v;
    std::memcpy(&v, &c, sizeof v); // r, g, b, a in memory
    return ((v & 0xffu) << 16) | (v & 0xff00u) | ((v >> 16) & 0xffu);
}
} // namespace

YX11ImagePresenter::YX11ImagePresenter(YX11Connection& connection) noexcept : connection_(connection) {}

void YX11ImagePresenter::SetFormat(void* visual, int depth) noexcept
{
    Release();
    visual_ = visual;
    depth_ = depth;
}

YX11ImagePresenter::~YX11ImagePresenter()
{
    Release();
}

void YX11ImagePresenter::ReleaseImage() noexcept
{
    if (!image_)
        return;
    image_->data = nullptr; // the pixels are ours (shared memory or the vector)
    XDestroyImage(image_);
    image_ = nullptr;
    if (segment_)
    {
        if (!connection_.IsBroken())
            XShmDetach(connection_.GetDisplay(), &segment_->info);
        shmdt(segment_->info.shmaddr);
        segment_.reset();
    }
    shared_ = false;
    plainPixels_.clear();
    plainPixels_.shrink_to_fit();
}

void YX11ImagePresenter::Release() noexcept
{
    ReleaseImage();
    if (gc_ && !connection_.IsBroken())
        XFreeGC(connection_.GetDisplay(), gc_);
    gc_ = nullptr;
    window_ = 0;
}

bool YX11ImagePresenter::AttachSharedImage(int32_t width, int32_t height)
{
    Display* display = connection_.GetDisplay();
    auto segment = std::make_unique<SharedSegment>();
    XShmSegmentInfo& info = segment->info;
    XImage* image = XShmCreateImage(display, static_cast<Visual*>(visual_), unsigned(depth_), ZPixmap, nullptr, &info,
                                    unsigned(width), unsigned(height));
    if (!image)
        return false;
    info.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
    if (info.shmid < 0)
    {
        XDestroyImage(image);
        return false;
    }
    info.shmaddr = static_cast<char*>(shmat(info.shmid, nullptr, 0));
    if (info.shmaddr == reinterpret_cast<char*>(-1))
    {
        shmctl(info.shmid, IPC_RMID, nullptr);
        XDestroyImage(image);
        return false;
    }
    info.readOnly = False;
    image->data = info.shmaddr;
    bool attached = false;
    {
        YX11ErrorTrap trap(connection_);
        attached = XShmAttach(display, &info) && !trap.Failed();
    }
    // The segment goes away once both sides have let go of it.
    shmctl(info.shmid, IPC_RMID, nullptr);
    if (!attached)
    {
        shmdt(info.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        connection_.DisableSharedMemory();
        return false;
    }
    image_ = image;
    shared_ = true;
    segment_ = std::move(segment);
    return true;
}

void YX11ImagePresenter::CreatePlainImage(int32_t width, int32_t height)
{
    Display* display = connection_.GetDisplay();
    XImage* image = XCreateImage(display, static_cast<Visual*>(visual_), unsigned(depth_), ZPixmap, 0, nullptr,
                                 unsigned(width), unsigned(height), 32, 0);
    if (!image)
        return;
    plainPixels_.assign(size_t(image->bytes_per_line) * size_t(height), 0);
    image->data = reinterpret_cast<char*>(plainPixels_.data());
    image_ = image;
}

bool YX11ImagePresenter::PrepareImage(YXID window, int32_t width, int32_t height)
{
    if (window != window_)
    {
        Release();
        window_ = window;
        gc_ = XCreateGC(connection_.GetDisplay(), window, 0, nullptr);
    }
    if (!image_ || image_->width != width || image_->height != height)
    {
        ReleaseImage();
        if (!(connection_.HasSharedMemory() && AttachSharedImage(width, height)))
            CreatePlainImage(width, height);
    }
    return image_ != nullptr && gc_ != nullptr;
}

void YX11ImagePresenter::Convert(const YBitmap& bitmap, const YRect& rect) noexcept
{
    const Visual* visual = static_cast<Visual*>(visual_);
    const ChannelPlace red = PlaceOf(visual->red_mask);
    const ChannelPlace green = PlaceOf(visual->green_mask);
    const ChannelPlace blue = PlaceOf(visual->blue_mask);
    const bool direct32 =
        image_->bits_per_pixel == 32 && image_->byte_order == LSBFirst && std::endian::native == std::endian::little;
    // The usual true-colour visual: eight bits a channel, red highest.
    const bool common = visual->red_mask == 0xff0000 && visual->green_mask == 0xff00 && visual->blue_mask == 0xff;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
    {
        const YColor* source = bitmap.GetRow(y);
        const int32_t imageRow = y - rect.top;
        if (direct32 && common)
        {
            auto* row = reinterpret_cast<uint32_t*>(image_->data + size_t(imageRow) * size_t(image_->bytes_per_line));
            for (int32_t x = rect.left; x <= rect.right; ++x)
                row[x] = SwapRedBlue(source[x]);
        }
        else if (direct32)
        {
            auto* row = reinterpret_cast<uint32_t*>(image_->data + size_t(imageRow) * size_t(image_->bytes_per_line));
            for (int32_t x = rect.left; x <= rect.right; ++x)
            {
                const YColor c = source[x];
                row[x] = uint32_t(Put(c.r, red) | Put(c.g, green) | Put(c.b, blue));
            }
        }
        else
            for (int32_t x = rect.left; x <= rect.right; ++x)
            {
                const YColor c = source[x];
                XPutPixel(image_, x, imageRow, Put(c.r, red) | Put(c.g, green) | Put(c.b, blue));
            }
    }
}

void YX11ImagePresenter::PutBand(YXID window, const YRect& band)
{
    Display* display = connection_.GetDisplay();
    const unsigned width = unsigned(band.right - band.left + 1);
    const unsigned height = unsigned(band.bottom - band.top + 1);
    if (shared_)
    {
        XShmPutImage(display, window, gc_, image_, band.left, 0, band.left, band.top, width, height, False);
        // The server reads the shared pixels later: they stay untouched until it has.
        XSync(display, False);
    }
    else
        XPutImage(display, window, gc_, image_, band.left, 0, band.left, band.top, width, height);
}

void YX11ImagePresenter::Present(YXID window, const YBitmap& bitmap, YRect rect)
{
    if (!window || !visual_ || connection_.IsBroken() || !bitmap.GetPixels())
        return;
    rect = IntersectRects(rect, YRect{0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1});
    const int64_t rowBytes = int64_t(bitmap.GetWidth()) * int64_t(sizeof(YColor));
    const auto bandRows = int32_t(std::clamp<int64_t>(kBandBytes / rowBytes, 1, bitmap.GetHeight()));
    if (rect.IsEmpty() || !PrepareImage(window, bitmap.GetWidth(), bandRows))
        return;
    YX11ErrorTrap trap(connection_); // the window may have gone on the server
    for (int32_t top = rect.top; top <= rect.bottom; top += bandRows)
    {
        const YRect band{rect.left, top, rect.right, std::min(rect.bottom, top + bandRows - 1)};
        Convert(bitmap, band);
        PutBand(window, band);
    }
}
