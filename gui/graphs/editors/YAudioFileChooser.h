#pragma once

#include <functional>
#include <memory>

#include "framework/core/YString.h"

class YAudioSample;
class YControl;
class YNonBlockingDialog;

// Asks the user for an audio file to analyse or load, in the file dialog
// "AudioFileAnalysis" (one state file for every window that reads audio)
// offering "Audio files" (flac, mp3, wav) from the root folder, modal over
// the owner. True, with the chosen file's path, when the user pressed OK.
// GUI thread only.
bool ChooseAudioFile(YControl& owner, const YString& caption, YString& path);

// What became of a chosen audio file.
enum class YAudioFileChoice
{
    Cancelled, // the user closed the dialog without a file
    Failed,    // reading or using it failed; the error was shown
    Used,
};

// Whether a file without frames is an error of the reader ("Empty audio
// file.") or is handed on for the user to refuse.
enum class YEmptyAudioFile
{
    Refused,
    HandedOn,
};

// Asks for an audio file (ChooseAudioFile), reads it aside (only a regular
// file under the size cap) and hands the sample and its path to use. A
// failure of either is shown in an error box over the owner, and whatever
// use had not done yet stays undone. GUI thread only.
YAudioFileChoice UseChosenAudioFile(YControl& owner, const YString& caption, YEmptyAudioFile empty,
                                    const std::function<void(const YString& path, YAudioSample& sample)>& use);
// The same without a loop of its own (for an editor inside a host): the
// dialog shows at once; once the user answered, the file is read and used
// as above and onDone gets what became of it. Destroying the returned
// dialog closes it unanswered.
std::unique_ptr<YNonBlockingDialog>
UseChosenAudioFileNoWait(YControl& owner, const YString& caption, YEmptyAudioFile empty,
                         std::function<void(const YString& path, YAudioSample& sample)> use,
                         std::function<void(YAudioFileChoice choice)> onDone);
