/*
 * Shows a file dialog for audio files without blocking, then reads the chosen file into a
 * temporary sample and passes it to the caller's callback. The answer arrives in a callable that
 * also keeps the file type list alive for the dialog. Reading and using share one try block, so a
 * failure of either is reported in the same way.
 */
#include "gui/graphs/editors/YAudioFileChooser.h"

#include <memory>

#include "framework/core/YSortedList.h"
#include "framework/core/YStringList.h"
#include "framework/core/YTranslation.h"
#include "framework/dsp/YAudioFile.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/platform/YFileIterator.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/lists/YFileDialog.h"
#include "gui/lists/YFileSelector.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"

namespace
{

// The extensions are inserted in sorted order, so "wav;mp3;flac" ends up as flac, mp3, wav.
std::unique_ptr<YFileTypeList> MakeAudioFileTypes()
{
    auto types = std::make_unique<YFileTypeList>();
    auto type = std::make_unique<YFileType>();
    type->name = YTranslate("Audio files");
    YStringList extensions;
    YString("wav;mp3;flac").Split(u';', extensions);
    for (int32_t i = 0; i < extensions.Count(); ++i)
        AddSortedString(type->extensions, extensions[i]);
    types->Add(std::move(type));
    return types;
}

// The dialog receives the address of the list, so the caller must keep the list alive as long as
// the dialog.
std::unique_ptr<YFileDialog> MakeAudioFileDialog(const YString& caption, const YFileTypeList& types)
{
    return std::make_unique<YFileDialog>("AudioFileAnalysis", false, caption, &types, "/", YFileSelectorFlag::Browser);
}

// Reads the chosen file aside and hands it to use; a failure shows in an error box.
YAudioFileChoice UseAudioFile(YControl& owner, const YString& path, YEmptyAudioFile empty,
                              const std::function<void(const YString& path, YAudioSample& sample)>& use)
{
    try
    {
        // A path that fails this check throws before the file is read.
        CheckAudioFilePath(path);
        YAudioSample sample;
        // The first reader treats a file without frames as an error; the second leaves the empty
        // sample for use to judge.
        if (empty == YEmptyAudioFile::Refused)
            LoadAudioFile(sample, path);
        else
            ReadAudioFile(sample, path);
        // The sample is a local, so use must take what it needs before it returns.
        use(path, sample);
        return YAudioFileChoice::Used;
    }
    catch (const YOutOfMemory&)
    {
        // Running out of memory is passed on instead of being shown; onDone is then not called.
        throw;
    }
    catch (const YException& failure)
    {
        // The box does not wait, so the function returns, and onDone may run, while the error is
        // still on screen.
        KeepUntilAnswered(ShowErrorBoxNoWait(YContent::FromText(failure.GetMessage()), &owner));
        return YAudioFileChoice::Failed;
    }
}
} // namespace

std::unique_ptr<YNonBlockingDialog>
UseChosenAudioFileNoWait(YControl& owner, const YString& caption, YEmptyAudioFile empty,
                         std::function<void(const YString& path, YAudioSample& sample)> use,
                         std::function<void(YAudioFileChoice choice)> onDone)
{
    // The types go with the dialog's callable, after its window.
    std::shared_ptr<const YFileTypeList> types = MakeAudioFileTypes();
    std::unique_ptr<YFileDialog> dialog = MakeAudioFileDialog(caption, *types);
    // Taken before the pointer is moved away; the dialog object itself stays where it is on the
    // heap.
    const YFileDialog& chosen = *dialog; // kept by its dialog while it answers
    return std::make_unique<YNonBlockingDialog>(
        std::move(dialog), &owner,
        [&owner, &chosen, empty, types, use = std::move(use), onDone = std::move(onDone)](YModalValue answer)
        {
            const YAudioFileChoice choice = answer == YModalValue::Ok
                                                ? UseAudioFile(owner, chosen.GetFilePath(), empty, use)
                                                : YAudioFileChoice::Cancelled;
            if (onDone)
                onDone(choice);
        });
}
