#pragma once

#include "framework/core/YString.h"

class YControl;

// Asks the user for an audio file to analyse or load, in the file dialog
// "AudioFileAnalysis" (one state file for every window that reads audio)
// offering "Audio files" (flac, mp3, wav) from the root folder, modal over
// the owner. True, with the chosen file's path, when the user pressed OK.
// GUI thread only.
bool ChooseAudioFile(YControl& owner, const YString& caption, YString& path);
