/*
 * Fills a YAudioSample from a file, with the reader picked by extension or, when the extension
 * names none, by trying several in turn. The Load members open the file and pass the stream to the
 * matching Read or Decode member. ReadAudioFile makes the choice and LoadAudioFile also refuses an
 * empty result. Neither calls CheckAudioFilePath, so a caller that needs that test runs it first.
 */
#include "framework/dsp/YAudioFile.h"

#include <sys/stat.h>

#include "framework/core/YException.h"
#include "framework/core/YString.h"
#include "framework/core/YStringFormatter.h"
#include "framework/core/YTranslation.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YFileSystem.h"

namespace
{
using Reader = void (YAudioSample::*)(const YString& path);

bool IsExtension(const YString& extension, const char* name)
{
    return extension.Equals(YString(name));
}

// The reader that the extension names, or null.
Reader ReaderForExtension(const YString& extension)
{
    if (IsExtension(extension, "mp3"))
        return &YAudioSample::LoadMP3;
    if (IsExtension(extension, "flac"))
        return &YAudioSample::LoadFLAC;
    if (IsExtension(extension, "wav"))
        return &YAudioSample::LoadWAV;
    // Matches by prefix, so "aif", "aiff" and "aifc" all land here; the length test keeps the
    // substring within the text.
    if (extension.Length() >= 3 && extension.SubString(0, 3).Equals(YString("aif")))
        return &YAudioSample::LoadAIFF;
    if (IsExtension(extension, "yaf"))
        return &YAudioSample::LoadYAF;
    return nullptr;
}

bool TryReader(YAudioSample& sample, Reader reader, const YString& path)
{
    try
    {
        (sample.*reader)(path);
        return true;
    }
    catch (const YOutOfMemory&)
    {
        // Running out of memory says nothing about the format, so it ends the search instead of
        // counting as a refusal.
        throw;
    }
    catch (const YException&)
    {
        return false;
    }
}

bool TryFallbackReaders(YAudioSample& sample, const YString& extension, const YString& path)
{
    // Each attempt opens the file anew, so a reader that gave up halfway does not affect where the
    // next one starts.
    for (Reader reader :
         {&YAudioSample::LoadWAV, &YAudioSample::LoadAIFF, &YAudioSample::LoadYAF, &YAudioSample::LoadFLAC})
        if (TryReader(sample, reader, path))
            return true;
    if (IsExtension(extension, "mpg") || IsExtension(extension, "mpeg"))
        return TryReader(sample, &YAudioSample::LoadMP3, path);
    return false;
}

template <class Read>
void ReadFile(const YString& path, Read read)
{
    YFileStream stream(path, YFileStream::kRead); // closed on every way out
    read(stream);
}
} // namespace

void YAudioSample::LoadWAV(const YString& path)
{
    ReadFile(path, [this](YStream& stream) { ReadWAV(stream); });
}

void YAudioSample::LoadAIFF(const YString& path)
{
    ReadFile(path, [this](YStream& stream) { ReadAIFF(stream); });
}

void YAudioSample::LoadYAF(const YString& path)
{
    ReadFile(path, [this](YStream& stream) { ReadYAF(stream); });
}

void YAudioSample::LoadMP3(const YString& path)
{
    ReadFile(path, [this](YStream& stream) { DecodeMP3(stream); });
}

void YAudioSample::LoadFLAC(const YString& path)
{
    ReadFile(path, [this](YStream& stream) { DecodeFLAC(stream); });
}

namespace
{
[[noreturn]] void ThrowUnknownAudioFormat(const YString& path)
{
    throw YException(YString(), YStringFormatter(YTranslate("Unknown audio format {0}.")).ArgString(path).GetText(),
                     YExceptionCode::StreamData);
}
} // namespace

void ReadAudioFile(YAudioSample& sample, const YString& path)
{
    // For "song.wav" the dot is at 4 and the extension is the 3 characters from 5. Without a dot
    // the extension is empty and the fallback readers are tried.
    const int dot = path.FindLastChar(u'.', path.Length() - 1);
    const YString extension = dot >= 0 ? path.SubString(dot + 1, path.Length() - dot - 1) : YString();
    // A failure of the named reader goes straight to the caller: a damaged "wav" file reports the
    // WAVE reader's own error and no other reader is tried.
    if (const Reader reader = ReaderForExtension(extension))
        (sample.*reader)(path);
    else if (!TryFallbackReaders(sample, extension, path))
        ThrowUnknownAudioFormat(path);
}

void LoadAudioFile(YAudioSample& sample, const YString& path)
{
    ReadAudioFile(sample, path);
    if (sample.IsEmpty())
        YThrowUntranslated("Empty audio file.", YExceptionCode::StreamData);
}

void CheckAudioFilePath(const YString& path)
{
    struct stat info;
    // A path that stat cannot resolve gets the same error as a device or directory. Since stat
    // follows symbolic links, a link to a regular file passes.
    if (stat(YFile::SystemPath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        ThrowUnknownAudioFormat(path);
    // The limit is 545,259,520 bytes, and a file of exactly that size is accepted.
    if (int64_t(info.st_size) > kMaxAudioFileBytes)
        throw YException(YString(),
                         YStringFormatter(YTranslate("Audio file is too large: {0}.")).ArgString(path).GetText(),
                         YExceptionCode::StreamData);
}
