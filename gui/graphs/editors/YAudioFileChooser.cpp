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
#include "gui/widgets/YMessageBoxes.h"

namespace
{
constexpr uint16_t kAudioDialogFlags = 0x76;
} // namespace

bool ChooseAudioFile(YControl& owner, const YString& caption, YString& path)
{
    YFileTypeList types;
    auto type = std::make_unique<YFileType>();
    type->name = YTranslate("Audio files");
    YStringList extensions;
    YString("wav;mp3;flac").Split(u';', extensions);
    for (int32_t i = 0; i < extensions.Count(); ++i)
        AddSortedString(type->extensions, extensions[i]);
    types.Add(std::move(type));

    auto dialog = std::make_unique<YFileDialog>("AudioFileAnalysis", false, caption, &types, "/", kAudioDialogFlags);
    if (dialog->ShowModal(&owner) != int32_t(YModalValue::Ok))
        return false;
    path = dialog->GetFilePath();
    return true;
}

YAudioFileChoice UseChosenAudioFile(YControl& owner, const YString& caption, YEmptyAudioFile empty,
                                    const std::function<void(const YString& path, YAudioSample& sample)>& use)
{
    YString path;
    if (!ChooseAudioFile(owner, caption, path))
        return YAudioFileChoice::Cancelled;
    try
    {
        CheckAudioFilePath(path);
        YAudioSample sample;
        if (empty == YEmptyAudioFile::Refused)
            LoadAudioFile(sample, path);
        else
            ReadAudioFile(sample, path);
        use(path, sample);
        return YAudioFileChoice::Used;
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException& failure)
    {
        ShowErrorBox(YContent::FromText(failure.GetMessage()), &owner);
        return YAudioFileChoice::Failed;
    }
}
