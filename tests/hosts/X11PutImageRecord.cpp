/*
 * Records paint requests by having the X server copy them to this process. The constructor creates
 * a recording context over control_ and enables it on data_, which from then on carries the
 * recorded stream. Nothing arrives in the background: Take() and the destructor process the
 * waiting data, Intercept hands each client request to Heard, and Heard decodes it into puts_.
 */
#include "tests/hosts/X11PutImageRecord.h"

#include <cstring>

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

namespace x11host
{
namespace
{
constexpr int kShmPutImage = 3;

// Copies rather than casts, so the address need not be aligned. The value is read in this
// machine's byte order, which the recorded client must share.
uint16_t Card16(const uint8_t* bytes) noexcept
{
    uint16_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

uint32_t Card32(const uint8_t* bytes) noexcept
{
    uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void Intercept(XPointer closure, XRecordInterceptData* data)
{
    // data_len counts units of 4 bytes: 6 means 24 bytes. Records of other categories, such as the
    // start of the stream, hold no request.
    if (data->category == XRecordFromClient && data->data)
        reinterpret_cast<PutImageRecord*>(closure)->Heard(data->data, size_t(data->data_len) * 4);
    XRecordFreeData(data);
}
} // namespace

PutImageRecord::PutImageRecord(_XDisplay* display)
{
    const char* name = DisplayString(display);
    control_ = XOpenDisplay(name);
    data_ = XOpenDisplay(name);
    int major = 0;
    int minor = 0;
    // Leaves context_ at 0, so Ok() is false; the destructor closes whichever connection did open.
    if (!control_ || !data_ || !XRecordQueryVersion(control_, &major, &minor))
        return;
    int event = 0;
    int error = 0;
    if (!XQueryExtension(control_, "MIT-SHM", &shmOpcode_, &event, &error))
        shmOpcode_ = 0;
    XRecordRange* ranges[2] = {XRecordAllocRange(), XRecordAllocRange()};
    ranges[0]->core_requests.first = ranges[0]->core_requests.last = X_PutImage;
    int count = 1;
    if (shmOpcode_ != 0)
    {
        ranges[1]->ext_requests.ext_major.first = ranges[1]->ext_requests.ext_major.last = uint8_t(shmOpcode_);
        ranges[1]->ext_requests.ext_minor.first = ranges[1]->ext_requests.ext_minor.last = kShmPutImage;
        count = 2;
    }
    XRecordClientSpec clients = XRecordAllClients;
    context_ = XRecordCreateContext(control_, 0, &clients, 1, ranges, count);
    XFree(ranges[0]);
    XFree(ranges[1]);
    // The context must exist on the server before data_, a separate connection, names it.
    XSync(control_, False);
    if (context_ != 0 && !XRecordEnableContextAsync(data_, context_, Intercept, reinterpret_cast<XPointer>(this)))
    {
        XRecordFreeContext(control_, context_);
        context_ = 0;
    }
}

PutImageRecord::~PutImageRecord()
{
    if (context_ != 0)
    {
        // Sent over control_ because data_ is occupied by the enabled context. The remaining data
        // is processed while this object still exists, since the callback holds a pointer to it.
        XRecordDisableContext(control_, context_);
        XSync(control_, False);
        XRecordProcessReplies(data_);
        XRecordFreeContext(control_, context_);
        XSync(control_, False);
    }
    if (data_)
        XCloseDisplay(data_);
    if (control_)
        XCloseDisplay(control_);
}

std::vector<PutImageRecord::Put> PutImageRecord::Take()
{
    if (context_ != 0)
    {
        // What the server recorded up to a round trip of the other connection.
        XSync(control_, False);
        XRecordProcessReplies(data_);
    }
    std::vector<Put> taken;
    taken.swap(puts_);
    return taken;
}

void PutImageRecord::Heard(const uint8_t* request, size_t length)
{
    if (length < 4)
        return;
    // A big request's length word is 0 and the real one follows it.
    const size_t shift = Card16(request + 2) == 0 ? 4 : 0;
    const uint8_t* fields = request + shift;
    // With the shift, the drawable moves from byte 4 to 8 and the fixed part grows from 20 to 24
    // bytes. Positions are signed: 0xFFFB is -5. The shared-memory request has a small fixed size,
    // so it needs no shift; its recorded size is the source part copied, not the whole shared
    // image.
    if (request[0] == X_PutImage && length >= 20 + shift)
        puts_.push_back({Card32(fields + 4), int16_t(Card16(fields + 16)), int16_t(Card16(fields + 18)),
                         Card16(fields + 12), Card16(fields + 14)});
    else if (shmOpcode_ != 0 && request[0] == shmOpcode_ && request[1] == kShmPutImage && length >= 28)
        puts_.push_back({Card32(request + 4), int16_t(Card16(request + 24)), int16_t(Card16(request + 26)),
                         Card16(request + 20), Card16(request + 22)});
}
} // namespace x11host
