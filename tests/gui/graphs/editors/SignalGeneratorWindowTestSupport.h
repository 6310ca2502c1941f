#pragma once

// The signal generator's windows on the headless window system: a prepared
// generator, a stand-in for the editor that opens them (it counts its
// change operations), a scripted user for the file dialog and the error
// boxes, and temporary audio files.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/dsp/YSignalGenerator.h"
#include "gui/lists/YFileDialog.h"
#include "gui/lists/YFileSelector.h"
#include "tests/gui/graphs/editors/GraphEditorsTestSupport.h"
#include "tests/gui/widgets/DialogTestSupport.h"
#include "tests/support/TestData.h"

// Counts the notifications it hears and the generator's loudest harmonic
// level at each (so a test sees which handler ran first).
class SignalWindowListener : public YEventTarget
{
public:
    explicit SignalWindowListener(const YSignalGenerator* generator = nullptr) : generator_(generator) {}
    void OnNotify(const YOnNotifyParams& params)
    {
        senders.push_back(GetNotifySender(params));
        if (generator_)
            loudestLevels.push_back(
                *std::max_element(std::begin(generator_->Magnitudes), std::end(generator_->Magnitudes)));
    }
    std::vector<YControl*> senders;
    std::vector<float> loudestLevels;

private:
    const YSignalGenerator* generator_;
};

class SignalWindowTest : public EditorWindowTest
{
protected:
    SignalWindowTest() : script_(manager_, *system_)
    {
        generator_.PrepareBuffers();
        editor_.GetChangeEvent().AddHandler(&editorChanges_, &SignalWindowListener::OnNotify);
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ysignalwindow-XXXXXX";
        if (mkdtemp(pattern.data()))
            folder_ = pattern;
    }
    ~SignalWindowTest() override
    {
        for (const std::string& path : written_)
            unlink(path.c_str());
        rmdir(folder_.c_str());
        DeliverEditorEvents();
    }

    std::string WriteFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        written_.push_back(path);
        return path;
    }
    static std::string AudioFixture(const char* name) { return TestDataFolder() + "/audio/" + name; }
    // The user chooses the file (an absolute path) in the next file dialog.
    void ChooseFile(const std::string& path)
    {
        script_.Then(
            [path](YControl& window)
            {
                auto& dialog = dynamic_cast<YFileDialog&>(window);
                const size_t slash = path.rfind('/');
                dialog.SetPath(YString::FromUTF8Text(path.substr(1, slash - 1).c_str()), false);
                dialog.GetFileSelector().SelectFile(YString::FromUTF8Text(path.substr(slash + 1).c_str()));
                DialogScript::Press(window, "ok");
            });
    }
    // The user closes the next message box.
    void CloseBox()
    {
        script_.Then([](YControl& window) { DialogScript::PressButton(window, 0); });
    }

    YSignalGenerator generator_;
    YControl editor_{nullptr, "SignalGeneratorEditor"};
    SignalWindowListener editorChanges_;
    DialogScript script_;
    std::string folder_;
    std::vector<std::string> written_;
};
