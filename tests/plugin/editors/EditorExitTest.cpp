// A host process that ends with the product's editor open (no close, no
// release, no module exit: the process exits as it stands) exits cleanly:
// the editor side and the dialogs it keeps go among the process's statics
// without touching one that went before them. Under AddressSanitizer the
// exit runs the sanitizer's checks too, and any report fails the exit code.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gui/window/YWindows.h"
#include "plugin/core/YPluginConfiguration.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/plugin/editors/HeadlessEditorSupport.h"

namespace
{
constexpr uintptr_t kHostWindow = 0x4c00001; // the headless system only keeps it

// Kept as a host keeps its instance, until the process ends.
YAudioPluginVST3Adapter* g_instance = nullptr;

// Opens and paints the editor as a host does, then ends the process with
// everything left in place; exit code 2 when the editor did not open.
[[noreturn]] void OpenEditorAndExit()
{
    InstallHeadlessEditorSide();
    g_instance = YAudioPluginVST3Adapter::Create();
    if (!g_instance || g_instance->initialize(nullptr) != Steinberg::kResultOk)
        std::exit(2);
    WritePluginConfigurationInteger("OnlinePresetExchange", 0);
    WritePluginConfigurationInteger("PlatformReportEnabled", 0);
    YAudioPlugin& plugin = g_instance->GetPlugin();
    if (!plugin.CreateEditor())
        std::exit(2);
    plugin.OpenEditorWindow();
    auto* editor = dynamic_cast<YAudioPluginEditor*>(plugin.GetEditor());
    if (!editor || !editor->SetParentWindowHandle(kHostWindow))
        std::exit(2);
    plugin.SetEditorActive(true);
    auto& system = dynamic_cast<YWindowSystemHeadless&>(*YControl::GetWindowSystem());
    system.PumpMessagesFor(editor->GetRoot(), 100);
    std::exit(0);
}

using EditorExit = TempFolderTest;

TEST_F(EditorExit, AProcessEndingWithItsEditorOpenExitsCleanly)
{
    EXPECT_EXIT(OpenEditorAndExit(), testing::ExitedWithCode(0), "");
}
} // namespace
