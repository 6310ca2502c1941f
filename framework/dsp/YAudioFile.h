#pragma once

#include <cstdint>

class YAudioSample;
class YString;

// The largest audio file read from a path that came from settings, a
// preset, the clipboard or a file dialog: a little more than the readers'
// decoding limit can use at 64 bits a value.
inline constexpr int64_t kMaxAudioFileBytes = int64_t(520) << 20;

// Fills the sample from an audio file, choosing the reader by the path's
// extension ("wav", "aif…", "yaf", "flac", "mp3"), and otherwise trying the
// WAVE, AIFF, framework-format and FLAC readers in turn (then MPEG audio for
// "mpg" and "mpeg"). Throws the chosen reader's failure, "Unknown audio
// format {0}." when no reader accepts the file, or "Empty audio file." when
// it holds no samples. Set-up and GUI threads.
void LoadAudioFile(YAudioSample& sample, const YString& path);

// As LoadAudioFile, but a file that decodes to no samples leaves the sample
// empty instead of throwing (the caller decides what an empty sample means).
void ReadAudioFile(YAudioSample& sample, const YString& path);

// Throws unless the path names a regular file (a FIFO or a device could
// block or never end) of at most kMaxAudioFileBytes: "Unknown audio format
// {0}." for anything but a regular file, "Audio file is too large: {0}."
// beyond the size. Checked before a path from outside is opened.
void CheckAudioFilePath(const YString& path);
