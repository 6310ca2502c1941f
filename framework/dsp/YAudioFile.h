#pragma once

class YAudioSample;
class YString;

// Fills the sample from an audio file, choosing the reader by the path's
// extension ("wav", "aif…", "yaf", "flac", "mp3"), and otherwise trying the
// WAVE, AIFF, framework-format and FLAC readers in turn (then MPEG audio for
// "mpg" and "mpeg"). Throws the chosen reader's failure, "Unknown audio
// format {0}." when no reader accepts the file, or "Empty audio file." when
// it holds no samples. Set-up and GUI threads.
void LoadAudioFile(YAudioSample& sample, const YString& path);
