#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/YStringList.h"
#include "gui/control/YControl.h"
#include "gui/control/YWindowsCore.h"
#include "gui/window/YWindowSystemHeadless.h"

// A root control that records the messages the window system sends it; the
// ones the control core makes itself (pointer entered and left, focus
// gained and lost) are kept out unless asked for.
class RecordingWindow : public YControl
{
public:
    explicit RecordingWindow(const char* identifier) : YControl(nullptr, identifier)
    {
        EditFlags().acceptsFiles = true;
    }
    int32_t ProcessMessage(const YControlMessage& message) override
    {
        const bool fromControlCore =
            message.kind == YMessageKind::MouseEnter || message.kind == YMessageKind::MouseLeave ||
            message.kind == YMessageKind::FocusGained || message.kind == YMessageKind::FocusLost;
        if (fromControlCore && !recordControlCoreMessages)
            return 1;
        messages.push_back(message);
        if (onMessage)
            onMessage(message);
        return 1;
    }
    bool DropFiles(const YStringList& paths) override
    {
        for (const YString& path : paths)
            droppedFiles.push_back(path.ToStdString());
        return true;
    }
    std::vector<YControlMessage> messages;
    bool recordControlCoreMessages = false;
    std::vector<std::string> droppedFiles;
    std::function<void(const YControlMessage&)> onMessage;
};

// Gives the manager a headless window system and makes it the process's
// window manager; the manager owns the system.
inline YWindowSystemHeadless*
InstallHeadlessWindowSystem(YWindowsCore& manager,
                            const YWindowSystemHeadless::Options& options = YWindowSystemHeadless::Options())
{
    auto system = std::make_unique<YWindowSystemHeadless>(options);
    YWindowSystemHeadless* installed = system.get();
    manager.SetWindowSystemObject(std::move(system));
    installed->Initialize(manager);
    YWindowsCore::SetInstance(&manager);
    return installed;
}

// A window manager core with a headless window system and no style files.
class HeadlessTest : public ::testing::Test
{
protected:
    explicit HeadlessTest(const YWindowSystemHeadless::Options& options = YWindowSystemHeadless::Options())
    {
        system_ = InstallHeadlessWindowSystem(manager_, options);
    }
    ~HeadlessTest() override { YWindowsCore::SetInstance(nullptr); }

    // What creating a native window does to a root: its lock, the record,
    // the window flag and the manager's list. The root keeps its size,
    // flags and place (it is not centred when realized).
    void OpenWindow(YControl& root, YPoint position, YSize size, bool embedded = false)
    {
        root.CreateWindowLock();
        root.SetControlType(YControlType::Window);
        root.EditFlags().moveToScreenCenter = false;
        root.SetPosition(position);
        root.SetSizeValue(size);
        system_->CreateWindow(root, root.GetCaption(), 0, position, size, embedded);
        root.EditFlags().window = true;
        root.EditFlags().embedded = embedded;
        manager_.AddWindow(&root);
    }
    // Lays the window out and shows it.
    void Realize(YControl& root)
    {
        root.RealizeWindow();
        system_->ShowWindow(root);
    }

    YWindowsCore manager_;
    YWindowSystemHeadless* system_;
};
