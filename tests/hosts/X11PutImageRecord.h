#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct _XDisplay;

// The images every client of the display puts into windows (core PutImage
// and MIT-SHM ShmPutImage requests), recorded through the server's RECORD
// extension on two connections of its own: what a plug-in paints, seen from
// the server and counted without sharing code with the plug-in. One thread.
namespace x11host
{
class PutImageRecord
{
public:
    struct Put
    {
        unsigned long window;
        int32_t x;
        int32_t y;
        int32_t width;
        int32_t height;
    };

    // Starts recording on the display's server; Ok() is false when the
    // server has no RECORD extension.
    explicit PutImageRecord(_XDisplay* display);
    ~PutImageRecord();
    PutImageRecord(const PutImageRecord&) = delete;
    PutImageRecord& operator=(const PutImageRecord&) = delete;

    bool Ok() const noexcept { return context_ != 0; }
    // The puts recorded since the last call, in order.
    std::vector<Put> Take();

    // For the recording's callback.
    void Heard(const uint8_t* request, size_t length);

private:
    _XDisplay* control_ = nullptr;
    _XDisplay* data_ = nullptr;
    unsigned long context_ = 0;
    int shmOpcode_ = 0;
    std::vector<Put> puts_;
};
} // namespace x11host
