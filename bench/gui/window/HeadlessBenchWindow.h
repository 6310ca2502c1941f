#pragma once

#include <memory>

#include "gui/control/YControl.h"
#include "gui/control/YWindowsCore.h"
#include "gui/window/YWindowSystemHeadless.h"

// One root window of a given size on the headless window system, the
// process's window manager while it lives. A benchmark adds its controls to
// the root, calls Show once and Paint in its loop.
struct HeadlessBenchWindow
{
    YWindowsCore manager;
    YWindowSystemHeadless* system = nullptr;
    std::unique_ptr<YControl> root = std::make_unique<YControl>(nullptr, "Editor");

    HeadlessBenchWindow(YStyle& style, YSize size) : size_(size)
    {
        auto headless = std::make_unique<YWindowSystemHeadless>();
        system = headless.get();
        manager.SetWindowSystemObject(std::move(headless));
        system->Initialize(manager);
        YWindowsCore::SetInstance(&manager);
        root->SetStyle(&style);
        root->SetControlType(YControlType::Window);
        root->EditFlags().autoDetectMinimalSize = false;
    }
    ~HeadlessBenchWindow()
    {
        root.reset();
        YWindowsCore::SetInstance(nullptr);
    }
    HeadlessBenchWindow(const HeadlessBenchWindow&) = delete;
    HeadlessBenchWindow& operator=(const HeadlessBenchWindow&) = delete;

    // Makes the root a shown native window and paints it once.
    void Show()
    {
        root->CreateWindowLock();
        root->SetSizeValue(size_);
        system->CreateWindow(*root, "Editor", 0, YPoint{}, size_, false);
        root->EditFlags().window = true;
        manager.AddWindow(root.get());
        root->RealizeWindow();
        system->ShowWindow(*root);
        Paint();
    }
    void Paint()
    {
        root->FlushDirtyRegion();
        system->UpdateWindow(*root);
    }

private:
    YSize size_;
};
