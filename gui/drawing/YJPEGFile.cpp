// Reading JPEG images into a YBitmap through libjpeg.
//
// libjpeg reports errors through its error exit, which here formats the
// message and long-jumps back to Decode. The body Decode calls keeps only
// trivially destructible locals, so the jump skips no destructor; a stream
// failure inside the source callbacks is kept and rethrown once libjpeg has
// been left.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>

#include <jpeglib.h>

#include <jerror.h>

#include "framework/core/YMessage.h"
#include "gui/drawing/YBitmap.h"

namespace
{
// Bytes asked of the stream per refill. It is also the size of the buffer inside StreamSource, so
// the read length and the array must stay tied to this one constant.
constexpr int32_t kSourceBufferBytes = 4096;
// Progressive files can ask for any number of scans, each a pass over the
// whole image; real ones have about ten.
constexpr int kMaxScans = 500;

// libjpeg knows only the jpeg_error_mgr. The callbacks cast info->err back to this struct, which
// works only while base is its first member.
struct JPEGErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Raises an error with our own text instead of one from libjpeg's message table, and leaves by the
// same jump as JPEGErrorExit. Text longer than the message array is cut. It may be called only
// while Decode is running, because the jump target lives in Decode's frame.
[[noreturn]] void FailWith(j_common_ptr info, const char* message)
{
    auto* errors = reinterpret_cast<JPEGErrorManager*>(info->err);
    std::snprintf(errors->message, sizeof errors->message, "%s", message);
    std::longjmp(errors->jump, 1);
}

[[noreturn]] void JPEGErrorExit(j_common_ptr info)
{
    // The text is formatted before the jump, while the libjpeg state it is built from is still in
    // place. LoadJPEG picks it up later through Message().
    auto* errors = reinterpret_cast<JPEGErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (a file that ends early, corrupt data that decoding gets past)
// are not shown anywhere.
void JPEGOutputMessage(j_common_ptr) {}

// The source manager libjpeg sees, followed by our own state. As with the error manager, base must
// stay first because the callbacks cast info->src back to StreamSource.
struct StreamSource
{
    jpeg_source_mgr base;
    YStream* stream = nullptr;
    bool startOfFile = true;
    std::exception_ptr failure;
    JOCTET buffer[kSourceBufferBytes];
};

// libjpeg calls this when it starts on the header. From here until the first successful refill, no
// data counts as an empty file rather than a truncated one.
void JPEGInitSource(j_decompress_ptr info)
{
    reinterpret_cast<StreamSource*>(info->src)->startOfFile = true;
}

// Past the end of a non-empty stream, an end-of-image marker stands in for
// the missing data, so a truncated file still decodes.
boolean JPEGFillInputBuffer(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<StreamSource*>(info->src);
    int32_t got = 0;
    bool failed = false;
    try
    {
        got = source->stream->Read(source->buffer, kSourceBufferBytes);
    }
    catch (...)
    {
        source->failure = std::current_exception();
        failed = true;
    }
    // The error is raised only after the catch block has ended. ERREXIT long-jumps, and a jump out
    // of the handler would leave the caught exception unfinished.
    if (failed)
        ERREXIT(info, JERR_FILE_READ);
    // A first read that yields nothing is an error. A later one only warns and supplies the two
    // marker bytes, so got becomes 2 and libjpeg sees a normal end of image.
    if (got <= 0)
    {
        if (source->startOfFile)
            ERREXIT(info, JERR_INPUT_EMPTY);
        WARNMS(info, JWRN_JPEG_EOF);
        source->buffer[0] = JOCTET(0xFF);
        source->buffer[1] = JOCTET(JPEG_EOI);
        got = 2;
    }
    source->base.next_input_byte = source->buffer;
    source->base.bytes_in_buffer = size_t(got);
    source->startOfFile = false;
    // TRUE tells libjpeg that data is available. This source never returns FALSE, so decoding is
    // never suspended to wait for more input.
    return TRUE;
}

// Drops whole buffers until the rest of the skip lies inside the current one. With 1000 bytes left
// and count 5000, the first round leaves 4000. If the refill brings 4096, the pointer moves on
// 4000 and 96 bytes remain. Past the end of the stream each refill supplies two bytes, so the loop
// still finishes.
void JPEGSkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    while (size_t(count) > source->bytes_in_buffer)
    {
        count -= long(source->bytes_in_buffer);
        JPEGFillInputBuffer(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

void JPEGTermSource(j_decompress_ptr) {}

// Installed as the progress monitor, which libjpeg calls repeatedly while it works. That lets a
// file with too many scans be stopped in the middle of a libjpeg call.
void JPEGLimitScans(j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
        FailWith(info, "Too many scans in the image.");
}

// Holds everything libjpeg points to during one decode. The structs refer to each other by
// address, so the object cannot be copied, and it must outlive the decompressor it destroys.
class JPEGDecoder
{
public:
    explicit JPEGDecoder(YStream& stream)
    {
        // The standard handlers are installed first and then two of them replaced. The reverse
        // order would overwrite ours.
        decompressor_.err = jpeg_std_error(&errors_.base);
        errors_.base.error_exit = JPEGErrorExit;
        errors_.base.output_message = JPEGOutputMessage;
        source_.stream = &stream;
        source_.base.init_source = JPEGInitSource;
        source_.base.fill_input_buffer = JPEGFillInputBuffer;
        source_.base.skip_input_data = JPEGSkipInputData;
        source_.base.resync_to_restart = jpeg_resync_to_restart;
        source_.base.term_source = JPEGTermSource;
        source_.base.next_input_byte = nullptr;
        source_.base.bytes_in_buffer = 0;
        progress_.progress_monitor = JPEGLimitScans;
    }
    JPEGDecoder(const JPEGDecoder&) = delete;
    JPEGDecoder& operator=(const JPEGDecoder&) = delete;
    ~JPEGDecoder()
    {
        if (created_)
            jpeg_destroy_decompress(&decompressor_);
    }

    // False after a libjpeg error; Message() tells which.
    bool Decode(YBitmap& bitmap)
    {
        // setjmp returns 0 when first called and 1 when an error jumps back here. The jump is
        // valid only while this function is active, so all libjpeg decoding calls are made from
        // DecodeImage below it.
        if (setjmp(errors_.jump))
            return false;
        DecodeImage(bitmap);
        return true;
    }

    const char* Message() const noexcept { return errors_.message; }
    std::exception_ptr StreamFailure() const { return source_.failure; }

private:
    void DecodeImage(YBitmap& bitmap)
    {
        // Creating the decompressor clears the struct except for its error manager and client
        // data. The source and progress pointers must therefore be set after this call, while err
        // had to be set before it.
        jpeg_create_decompress(&decompressor_);
        created_ = true;
        decompressor_.src = &source_.base;
        decompressor_.progress = &progress_;
        jpeg_read_header(&decompressor_, TRUE);
        if (!YBitmap::IsAcceptableImageSize(decompressor_.image_width, decompressor_.image_height))
            FailWith(reinterpret_cast<j_common_ptr>(&decompressor_), "The image is too large.");
        // Only colour spaces that can be delivered as RGB pass. CMYK and YCCK files, for example,
        // stop here with a conversion error.
        const J_COLOR_SPACE space = decompressor_.jpeg_color_space;
        if (space != JCS_GRAYSCALE && space != JCS_YCbCr && space != JCS_RGB)
            ERREXIT(&decompressor_, JERR_CONVERSION_NOTIMPL);
        decompressor_.out_color_space = JCS_RGB;
        jpeg_start_decompress(&decompressor_);
        if (decompressor_.output_components != 3)
            ERREXIT(&decompressor_, JERR_CONVERSION_NOTIMPL);
        const JDIMENSION width = decompressor_.output_width;
        bitmap.SetSize(int32_t(width), int32_t(decompressor_.output_height));
        // The row comes from libjpeg's image pool, so an error jump cannot leak it. A std::vector
        // here would have a destructor for the jump to skip.
        JSAMPARRAY row = (*decompressor_.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decompressor_), JPOOL_IMAGE,
                                                            width * 3, 1);
        while (decompressor_.output_scanline < decompressor_.output_height)
        {
            const JDIMENSION y = decompressor_.output_scanline;
            if (jpeg_read_scanlines(&decompressor_, row, 1) != 1)
                ERREXIT(&decompressor_, JERR_INPUT_EMPTY);
            YColor* pixels = bitmap.GetRow(int32_t(y));
            const JSAMPLE* samples = row[0];
            for (JDIMENSION x = 0; x < width; ++x)
                pixels[x] = YColor(samples[3 * x], samples[3 * x + 1], samples[3 * x + 2], 255);
        }
        // Marks the pixels as changed, so a texture already attached to this bitmap is reset and
        // uploaded again when it is next asked for.
        bitmap.SetModified();
        jpeg_finish_decompress(&decompressor_);
    }

    jpeg_decompress_struct decompressor_{};
    JPEGErrorManager errors_{};
    StreamSource source_;
    jpeg_progress_mgr progress_{};
    bool created_ = false;
};
} // namespace

void YBitmap::LoadJPEG(YStream& stream)
{
    std::exception_ptr failure;
    YString message;
    {
        // The inner scope destroys the decoder before anything is thrown. The message is copied
        // into a YString first, since its characters live inside the decoder.
        JPEGDecoder decoder(stream);
        if (decoder.Decode(*this))
            return;
        failure = decoder.StreamFailure();
        message = YString::FromUTF8Text(decoder.Message());
    }
    // A stream failure takes precedence, because the libjpeg message would only say that reading
    // failed.
    if (failure)
        std::rethrow_exception(failure);
    YThrowMessage(YExceptionCode::General, "Error loading JPEG file - {0}", message);
}
