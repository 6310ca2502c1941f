/*
 * Turns text typed by the user into single names or into relative paths below a root folder. A
 * name goes through CheckSingleFileName, which the prompt also runs on its trimmed answer before
 * passing it on. A path is resolved first as text, step by step, and then on disk with its links
 * followed. Nothing is kept between calls.
 */
#include "gui/lists/YConfinedPaths.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/core/YCharFilter.h"
#include "framework/core/YMessage.h"
#include "framework/core/YPathName.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/YFileSystem.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YEditTextDialog.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"

namespace
{
bool IsSeparator(YChar c) noexcept
{
    return c == u'/' || c == u'\\';
}

// The path with its links resolved; empty when it does not exist.
std::string RealPath(const YString& path)
{
    const std::string system = YFile::SystemPath(path);
    if (system.empty())
        return std::string();
    // realpath fills this buffer, which must hold PATH_MAX bytes, so there is nothing to free;
    // when it fails the result is empty.
    char resolved[PATH_MAX];
    return realpath(system.c_str(), resolved) ? std::string(resolved) : std::string();
}

bool IsInside(const std::string& path, const std::string& root)
{
    // The root "/" needs its own case: in "/home" the character after the root is 'h', not the '/'
    // the test below asks for.
    if (path == root || root == "/")
        return true;
    // The separator test keeps siblings out: for the root "/a/b" the path "/a/b/c" passes, while
    // "/a/bc" has 'c' at index 4 and fails.
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}
} // namespace

bool CheckSingleFileName(const YString& name, YControl& owner)
{
    if (YFile::IsSingleFileName(name))
        return true;
    KeepUntilAnswered(ShowErrorBoxNoWait(
        YContent::FromText(YFormat(YTranslate("The name \"{0}\" cannot be used for a file or directory."), name)),
        &owner));
    return false;
}

std::unique_ptr<YNonBlockingDialog> PromptSingleFileNameNoWait(const YContent& prompt, const YString& name,
                                                               YControl& owner,
                                                               std::function<void(const YString& name)> onName)
{
    auto dialog = std::make_unique<YEditTextDialog>(&owner, prompt, name, true, YString(), &YCharFilter::All(), false);
    // Taken before the move below leaves the pointer null; the dialog object itself stays at the
    // same address.
    const YEditTextDialog& asked = *dialog; // kept by its dialog while it answers
    return std::make_unique<YNonBlockingDialog>(std::move(dialog), &owner,
                                                [&owner, &asked, onName = std::move(onName)](YModalValue answer)
                                                {
                                                    if (answer != YModalValue::Ok)
                                                        return;
                                                    YString typed = asked.GetEditor().GetText();
                                                    typed.TrimLeft();
                                                    typed.TrimRight();
                                                    if (CheckSingleFileName(typed, owner))
                                                        onName(typed);
                                                });
}

bool ResolvePathUnderRoot(const YString& root, const YString& typed, YString& relative)
{
    std::vector<YString> steps;
    int start = 0;
    // Runs one index past the end so that the last step is closed without a trailing separator.
    // "/a/./b/../c" leaves the steps a and c.
    for (int i = 0; i <= typed.Length(); ++i)
    {
        if (i < typed.Length() && !IsSeparator(typed.CharAt(i)))
            continue;
        const YString step = typed.SubString(start, i - start);
        start = i + 1;
        if (step.IsEmpty() || step == ".")
            continue;
        if (step == "..")
        {
            // Refused at once, even if later steps would lead back in: "a/../../x" fails at its
            // second "..".
            if (steps.empty())
                return false;
            steps.pop_back();
            continue;
        }
        if (!YFile::IsSingleFileName(step))
            return false;
        steps.push_back(step);
    }
    YString clean;
    for (const YString& step : steps)
        clean = clean.IsEmpty() ? step : YFile::AppendRelativePath(clean, step);
    // A link below the root may still lead out of it.
    const std::string realRoot = RealPath(root);
    const std::string realTarget = RealPath(YFile::AppendRelativePath(root, clean));
    // When either path cannot be resolved, as with a folder yet to be created, the check on the
    // text alone decides.
    if (!realRoot.empty() && !realTarget.empty() && !IsInside(realTarget, realRoot))
        return false;
    // Written only on success, so a refused path leaves the caller's string as it was.
    relative = clean;
    return true;
}
