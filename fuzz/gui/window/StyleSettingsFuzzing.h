#pragma once

// Reads the input as the user's "StyleSettings.cfg" (a damaged or a hostile
// one) and starts the window manager with it: the shipped textured style
// over the style folder the build makes (YSTYLE_FOLDER), on the headless
// window system. Whatever the file holds, the style loads (falling back to
// the default style and size when the file's cannot be used), its scales lie
// within the size steps, and an editor window lays out at a size a screen
// can show. The home folder must be a private one (UsePrivateHome).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/core/YException.h"
#include "framework/module/YFreeTypeLibrary.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YSystemFolders.h"
#include "fuzz/FuzzExpectations.h"
#include "gui/control/YControl.h"
#include "gui/drawing/YSystemFonts.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "gui/window/YWindows.h"

#ifndef YSTYLE_FOLDER
#error "YSTYLE_FOLDER names the folder of the shipped style packages"
#endif

namespace StyleSettingsFuzzing
{
// The largest editor side a style may make of the test editor below: its
// client at the largest scale with room for borders and captions.
constexpr int32_t kMaxEditorSide = 4096;
constexpr YSize kEditorClient{400, 200};

// A temporary home and global data folder for the run, and the system's
// DejaVu faces as its fonts.
inline void UsePrivateHome()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string home = std::string(tmp && *tmp ? tmp : "/tmp") + "/style-settings-fuzz-XXXXXX";
    if (!mkdtemp(home.data()))
        std::abort();
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    YFile::SetGlobalDataFolder(YString::FromUTF8Text((home + "/global").c_str()));
    YFreeTypeLibrary::Start();
    YSystemFonts::SetFolders({"/usr/share/fonts/truetype/dejavu"});
}

// The shipped style, made as the editor's window manager makes its style
// (so that it reads the settings file).
inline std::unique_ptr<YStyle> MakeShippedStyle()
{
    auto style = std::make_unique<YTexturedStyle>();
    style->SetResourcePathSetting(YSTYLE_FOLDER);
    return style;
}
} // namespace StyleSettingsFuzzing

inline void FuzzStyleSettings(const uint8_t* data, size_t size)
{
    using namespace StyleSettingsFuzzing;
    if (size > (size_t(1) << 16))
        return;
    const std::string folder = YFile::GetSystemFolder(YFile::SystemFolder::UserData).ToStdString();
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/StyleSettings.cfg", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    YWindows::SetPerProductStyleSettings(false);
    YWindows::SetWizardOffered(false);
    YWindows::Services services;
    services.style = &MakeShippedStyle;
    YWindows::Initialize(nullptr, nullptr, nullptr,
                         std::make_unique<YWindowSystemHeadless>(YWindowSystemHeadless::Options()), services);
    YWindows* manager = YWindows::GetInstance();
    FuzzCheck(manager != nullptr, "the window manager did not start");
    auto* style = dynamic_cast<YBaseStyle*>(manager->GetStyle());
    FuzzCheck(style != nullptr, "the style is gone");
    const auto inSteps = [](double scale)
    { return scale >= YBaseStyle::kMinimalScale && scale <= YBaseStyle::kMaximalScale; };
    FuzzCheck(inSteps(style->GetResizeX()) && inSteps(style->GetResizeY()), "a scale beyond the size steps");
    {
        YControl editor(nullptr, "Editor");
        editor.SetStyle(style);
        editor.SetControlType(YControlType::Window);
        editor.SetMinimalClientSize(YSize{style->ScaleX(kEditorClient.width), style->ScaleY(kEditorClient.height)});
        editor.PerformLayout();
        const YSize laidOut = editor.GetSize();
        FuzzCheck(laidOut.width > 0 && laidOut.height > 0 && laidOut.width <= kMaxEditorSide &&
                      laidOut.height <= kMaxEditorSide,
                  "the editor has a size no screen shows");
    }
    YWindows::Shutdown();
    YWindows::SetPerProductStyleSettings(true);
}
