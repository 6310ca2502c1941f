#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "framework/platform/YFileIterator.h"
#include "gui/drawing/YBitmap.h"
#include "gui/lists/YDirectoryTreeDynamic.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YEditTextDialog.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/gui/lists/ListTestSupport.h"
#include "tests/gui/widgets/DialogTestSupport.h"

// The temporary folder of a test that is not itself a folder test.
class TemporaryFolder final : public TempFolderTest
{
public:
    using TempFolderTest::MakeFolder;
    using TempFolderTest::Path;
    using TempFolderTest::Present;
    using TempFolderTest::SetUp;
    using TempFolderTest::TearDown;
    using TempFolderTest::WriteFile;
    using TempFolderTest::YPath;
    void TestBody() override {}
};

// A list window on the headless system with a private temporary folder: the
// file controls work in "root" inside it, beside "outside", which no test
// may change, as no test may add anything beside them (a name climbing out
// of the root would land there); a scripted user answers the prompts and
// questions.
class FileControlTest : public ListWindowTest
{
protected:
    FileControlTest() : script_(manager_, *system_)
    {
        folder_.SetUp();
        Make({"root/", "outside/", "outside/keep.txt"});
        outsideBefore_ = ListOutsideRoot();
    }
    ~FileControlTest() override
    {
        root_.reset();
        Deliver();
        EXPECT_EQ(ListOutsideRoot(), outsideBefore_) << "a test touched files outside its root";
        folder_.TearDown();
    }

    // Entries below the temporary folder: a name ending in '/' is a folder.
    void Make(std::initializer_list<std::string> entries)
    {
        for (const std::string& entry : entries)
        {
            if (entry.back() == '/')
                folder_.MakeFolder(entry.substr(0, entry.size() - 1));
            else
                folder_.WriteFile(entry, "data");
        }
    }
    void MakeIcon(const std::string& folder)
    {
        YBitmap icon(4, 4);
        icon.SaveToPNGFile(folder_.YPath(folder + "/.directoryicon"));
    }
    std::string Path(const std::string& relative) const { return folder_.Path(relative); }
    YString YPath(const std::string& relative) const { return folder_.YPath(relative); }
    YString RootPath() const { return folder_.YPath("root"); }
    bool Present(const std::string& relative) const { return folder_.Present(relative); }

    // The entries beside the root and everything in "outside", with their kinds.
    std::vector<std::string> ListOutsideRoot() const
    {
        static std::vector<std::string>* found;
        std::vector<std::string> entries;
        found = &entries;
        std::string base = folder_.Path("root");
        base.resize(base.size() - 5); // the temporary folder itself
        nftw(
            base.c_str(),
            [](const char* path, const struct stat* info, int, FTW* where)
            {
                found->push_back(std::to_string(where->level) + " " + path + (S_ISDIR(info->st_mode) ? "/" : ""));
                return 0;
            },
            16, FTW_PHYS);
        const std::string outside = folder_.Path("outside");
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const std::string& e)
                                     { return e.rfind("1 ", 0) != 0 && e.find(outside) == std::string::npos; }),
                      entries.end());
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    // Answers the next text prompt with the text (OK), or cancels it.
    void AnswerPrompt(const std::string& text)
    {
        script_.Then(
            [text](YControl& window)
            {
                auto& dialog = dynamic_cast<YEditTextDialog&>(window);
                dialog.GetEditor().SetText(YString::FromUTF8Text(text.c_str()));
                DialogScript::Press(window, "Ok");
            });
    }
    // Runs a command that asks first without a loop of its own: it returns
    // with its prompt up and no loop running, and the scripted user answers
    // while the test plays the host's loop.
    template <class Command>
    void AskWithoutLoop(Command&& command)
    {
        command();
        YArray<YControl*>& windows = manager_.GetWindows();
        ASSERT_GT(windows.Count(), 0);
        YControl& asked = *windows[windows.Count() - 1];
        EXPECT_TRUE(asked.IsWindowVisible() && asked.Flags().modal && asked.Flags().nonBlockingModal)
            << "the command returned with its prompt up, shown without a loop";
        EXPECT_FALSE(system_->GetRecord(asked)->modalRunning) << "no loop runs";
        script_.PlayWithoutLoop();
    }
    // Presses a message box's button (Yes 0, No 1; the only one 0).
    void AnswerBox(int32_t button)
    {
        script_.Then([button](YControl& window) { DialogScript::PressButton(window, button); });
    }
    static std::vector<std::string> ChildNames(YDirectoryTreeDynamic& item)
    {
        std::vector<std::string> names;
        YList<YDirectoryTreeDynamic>& children = item.GetChildren();
        for (int32_t i = 0; i < children.Count(); ++i)
            names.push_back(children[i]->name.ToStdString());
        return names;
    }

    TemporaryFolder folder_;
    DialogScript script_;
    std::vector<std::string> outsideBefore_;
};

// One file type of the given ';'-separated extensions.
inline void AddFileType(YFileTypeList& types, const char* name, const char* extensions)
{
    auto type = std::make_unique<YFileType>();
    type->name = name;
    YString(extensions).Split(u';', type->extensions);
    types.Add(std::move(type));
}
