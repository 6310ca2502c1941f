#include "gui/window/x11/YX11ImagePresenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "gui/drawing/YBitmap.h"

#include "gui/window/x11/YX11Headers.h"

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

// The rows of the bitmap's rectangle into the image's rows from 0, in the
// visual's pixel format.
void Convert(const YBitmap& bitmap, const YRect& rect, const Visual& visual, XImage& image) noexcept
{
    const ChannelPlace red = PlaceOf(visual.red_mask);
    const ChannelPlace green = PlaceOf(visual.green_mask);
    const ChannelPlace blue = PlaceOf(visual.blue_mask);
    const bool direct32 =
        image.bits_per_pixel == 32 && image.byte_order == LSBFirst && std::endian::native == std::endian::little;
    // The usual true-colour visual: eight bits a channel, red highest.
    const bool common = visual.red_mask == 0xff0000 && visual.green_mask == 0xff00 && visual.blue_mask == 0xff;
    const int32_t width = rect.right - rect.left + 1;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
    {
        const YColor* source = bitmap.GetRow(y) + rect.left;
        const int32_t imageRow = y - rect.top;
        auto* row = reinterpret_cast<uint32_t*>(image.data + size_t(imageRow) * size_t(image.bytes_per_line));
        if (direct32 && common)
            for (int32_t x = 0; x < width; ++x)
                row[x] = SwapRedBlue(source[x]);
        else if (direct32)
            for (int32_t x = 0; x < width; ++x)
                row[x] = uint32_t(Put(source[x].r, red) | Put(source[x].g, green) | Put(source[x].b, blue));
        else
            for (int32_t x = 0; x < width; ++x)
                XPutPixel(&image, x, imageRow,
                          Put(source[x].r, red) | Put(source[x].g, green) | Put(source[x].b, blue));
    }
}
} // namespace

YX11ImagePresenter::YX11ImagePresenter(YX11Connection& connection) noexcept : connection_(connection) {}

void YX11ImagePresenter::SetFormat(void* visual, int depth) noexcept
{
    Release();
    visual_ = visual;
    depth_ = depth;
}

void YX11ImagePresenter::SetWindowSize(YSize size) noexcept
{
    const int64_t wanted =
        std::clamp<int64_t>(int64_t(std::max(size.width, 1)) * std::max(size.height, 1) * 4, 4096, kBandBytes);
    // A larger band is made at the next put (the server reads what was put
    // from the old one before it lets the old segment go).
    if (wanted > bandBytes_)
        ReleaseImage();
    if (wanted > bandBytes_ || !image_)
        bandBytes_ = wanted;
}

YX11ImagePresenter::~YX11ImagePresenter()
{
    Release();
}

void YX11ImagePresenter::ReleaseImage() noexcept
{
    used_ = 0;
    unread_ = false;
    if (!image_)
        return;
    image_->data = nullptr; // the pixels are ours (shared memory or the vector)
    XDestroyImage(image_);
    image_ = nullptr;
    if (segment_)
    {
        // The server reads what was put before it lets the segment go.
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

bool YX11ImagePresenter::AttachSharedBand()
{
    Display* display = connection_.GetDisplay();
    auto segment = std::make_unique<SharedSegment>();
    XShmSegmentInfo& info = segment->info;
    XImage* image =
        XShmCreateImage(display, static_cast<Visual*>(visual_), unsigned(depth_), ZPixmap, nullptr, &info, 1, 1);
    if (!image)
        return false;
    info.shmid = shmget(IPC_PRIVATE, size_t(bandBytes_), IPC_CREAT | 0600);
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

void YX11ImagePresenter::CreatePlainBand()
{
    Display* display = connection_.GetDisplay();
    XImage* image =
        XCreateImage(display, static_cast<Visual*>(visual_), unsigned(depth_), ZPixmap, 0, nullptr, 1, 1, 32, 0);
    if (!image)
        return;
    plainPixels_.assign(size_t(bandBytes_), 0);
    image->data = reinterpret_cast<char*>(plainPixels_.data());
    image_ = image;
}

bool YX11ImagePresenter::PrepareImage(YXID window)
{
    if (window != window_)
    {
        Release();
        window_ = window;
        gc_ = XCreateGC(connection_.GetDisplay(), window, 0, nullptr);
    }
    // The band's image is the form each piece copies: its pixels are the band.
    if (!image_ && !(connection_.HasSharedMemory() && AttachSharedBand()))
        CreatePlainBand();
    return image_ != nullptr && gc_ != nullptr;
}

int64_t YX11ImagePresenter::RowBytes(int32_t width) const noexcept
{
    const int64_t pad = std::max(8, image_->bitmap_pad);
    return (int64_t(width) * image_->bits_per_pixel + pad - 1) / pad * (pad / 8);
}

void YX11ImagePresenter::ReclaimBand()
{
    // The server reads shared pixels when it gets to the put: they stay
    // untouched until it has.
    if (unread_)
        XSync(connection_.GetDisplay(), False);
    unread_ = false;
    used_ = 0;
}

void YX11ImagePresenter::PutPiece(YXID window, const YBitmap& bitmap, const YRect& source, YPoint target)
{
    const int32_t width = source.right - source.left + 1;
    const int32_t height = source.bottom - source.top + 1;
    XImage piece = *image_;
    piece.width = width;
    piece.height = height;
    piece.bytes_per_line = int(RowBytes(width));
    piece.data = image_->data + used_;
    Convert(bitmap, source, *static_cast<Visual*>(visual_), piece);
    Display* display = connection_.GetDisplay();
    if (shared_)
    {
        XShmPutImage(display, window, gc_, &piece, 0, 0, target.x, target.y, unsigned(width), unsigned(height), False);
        used_ += int64_t(height) * piece.bytes_per_line;
        unread_ = true;
    }
    else
        XPutImage(display, window, gc_, &piece, 0, 0, target.x, target.y, unsigned(width), unsigned(height));
}

void YX11ImagePresenter::Put(YXID window, const YBitmap& bitmap, YRect source, YPoint target)
{
    if (!window || !visual_ || connection_.IsBroken() || !bitmap.GetPixels())
        return;
    const YRect clipped = IntersectRects(source, YRect{0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1});
    if (clipped.IsEmpty() || !PrepareImage(window))
        return;
    target.x += clipped.left - source.left;
    target.y += clipped.top - source.top;
    const int64_t rowBytes = RowBytes(clipped.right - clipped.left + 1);
    if (rowBytes > bandBytes_)
        return;                      // wider than the window
    YX11ErrorTrap trap(connection_); // the window may have gone on the server
    for (int32_t top = clipped.top; top <= clipped.bottom;)
    {
        if (bandBytes_ - used_ < rowBytes)
            ReclaimBand();
        const auto rows = int32_t(std::min<int64_t>((bandBytes_ - used_) / rowBytes, clipped.bottom - top + 1));
        PutPiece(window, bitmap, YRect{clipped.left, top, clipped.right, top + rows - 1},
                 YPoint{target.x, target.y + top - clipped.top});
        top += rows;
    }
}

void YX11ImagePresenter::Flush() noexcept
{
    if (window_ && !connection_.IsBroken())
        XFlush(connection_.GetDisplay());
}
