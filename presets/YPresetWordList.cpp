// Random preset names from the word list.
#include "presets/YPresetWordList.h"

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YFileSystem.h"
#include "presets/YPresetDataPaths.h"

namespace YPresetWordList
{
YString GetWordListPath()
{
    return PresetUserDataFile(kFileName);
}

bool Exists()
{
    return YFile::Exists(GetWordListPath());
}

YString PickRandomWord(YStream& stream, YRandomState64& state)
{
    // The stream must know its size: the position is drawn from its byte count, not its line
    // count.
    const int64_t length = stream.GetSize();
    if (length <= 0)
        YThrowTranslated("Could not load a line from stream.", YExceptionCode::StreamData);
    // For "oak", "elm", "ash" on three lines, position 5 lies in "elm": "lm" is dropped and "ash"
    // is returned. Position 9 lies in "ash", so the second read fails and "oak" is returned.
    stream.Seek(int64_t(state.Next() % uint64_t(length)), YStream::kSeekFromStart);
    YString word;
    stream.TryReadLine(word); // the rest of the line the position fell into
    if (!stream.TryReadLine(word))
    {
        // The position lay in the last line: the list goes on at its start.
        stream.Seek(0, YStream::kSeekFromStart);
        word = stream.ReadLine();
    }
    // A line that starts with "/" gives an empty word.
    const int slash = word.FindChar(u'/');
    return slash >= 0 ? word.SubString(0, slash) : word;
}

YString MakeRandomPresetName(YStream& stream, YRandomState64& state)
{
    YString name = PickRandomWord(stream, state);
    name.AppendChar(u' ');
    name.Append(PickRandomWord(stream, state));
    name = name.ToLowerASCII();
    // After an empty first word name[0] is the joining space, so nothing is made upper case; a
    // first letter outside a to z stays too.
    if (!name.IsEmpty() && name[0] >= u'a' && name[0] <= u'z')
    {
        YString first = YString::FromChar(YChar(name[0] - u'a' + u'A'));
        name.Delete(0, 1);
        name.Insert(0, first);
    }
    return name;
}

YString MakeRandomPresetName()
{
    const YString path = GetWordListPath();
    YFileStream file(path, YFileStream::kRead);
    // Tested before drawing so that the message names the path; PickRandomWord's own error does
    // not.
    if (file.GetSize() <= 0)
        YThrowMessage(YExceptionCode::FileOpen, "File \"{0}\" could not be open. Make sure it exists.", path);
    return MakeRandomPresetName(file, g_RandomState64);
}
} // namespace YPresetWordList
