#pragma once

#include <functional>
#include <memory>

#include "framework/core/YString.h"

class YAudioSample;
class YControl;
class YNonBlockingDialog;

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

// Asks the user for an audio file to analyse or load, in the file dialog
// "AudioFileAnalysis" (one state file for every window that reads audio)
// offering "Audio files" (flac, mp3, wav) from the root folder, modal over
// the owner but without a loop of its own (for an editor inside a host): the
// dialog shows at once; once the user answered with OK, the chosen file is
// read aside (only a regular file under the size cap) and the sample and
// its path handed to use, and onDone gets what became of it. A failure of
// either is shown in an error box over the owner, and whatever use had not
// done yet stays undone. Destroying the returned dialog closes it
// unanswered. GUI thread only.
std::unique_ptr<YNonBlockingDialog>
UseChosenAudioFileNoWait(YControl& owner, const YString& caption, YEmptyAudioFile empty,
                         std::function<void(const YString& path, YAudioSample& sample)> use,
                         std::function<void(YAudioFileChoice choice)> onDone);
