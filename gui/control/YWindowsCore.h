#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/core/YEventTarget.h"
#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/platform/YLock.h"
#include "gui/control/YPresetServices.h"
#include "gui/control/YStyle.h"
#include "gui/control/YWidgetServices.h"
#include "gui/control/YWindowSystem.h"
#include "gui/drawing/YGPUMode.h"

class YControl;
class YModule;

// An object that collects invalidations off the GUI tick (a control's
// invalidator); the window manager processes each registered one per tick.
class YDeferredInvalidator
{
public:
    // Called on the GUI thread, under the window manager's lock.
    virtual void ProcessPendingInvalidation() = 0;

protected:
    ~YDeferredInvalidator() = default;
};

// The process-wide settings of the GUI runtime ("GPU.xml" and the editor).
struct YWindowsSettings
{
    YGPUMode gpuAcceleration = YGPUMode::Full;
    // Whether the user chose the drawer ("GPU.xml" says, or the GPU settings
    // were saved); otherwise an OpenGL that renders in software is passed
    // over for the software drawer, which paints the same pixels.
    bool gpuAccelerationChosen = false;
    bool pluginKeyboardInput = true;
    bool documentationMode = false;
    bool generateScreenshots = false;
    bool generateDocumentation = false;
    // The documentation's HTML-to-PDF converter: an absolute program path
    // ("PDFConverter", "/usr/bin/weasyprint" when absent); empty or
    // unusable, no PDF is made.
    YString pdfConverter;
};
YWindowsSettings& GetWindowsSettings() noexcept;

// The part of the window manager (YWindows, gui/window) that the control
// core reads and writes: the current style and the window system it owns,
// the preset services of the toolkit's editors, the widget services and the
// GUI description loader, the list of top-level windows, the deferred
// invalidators, the running modal window, the drag source and the forced
// cursor. One instance is the
// library's window manager (GetInstance). GUI thread only, except the
// invalidator list, which its lock guards.
class YWindowsCore : public YEventTarget
{
public:
    YWindowsCore();
    // Deletes the style, then the window system.
    ~YWindowsCore() override;

    // The library's window manager, or null before the first editor.
    static YWindowsCore* GetInstance() noexcept;
    static void SetInstance(YWindowsCore* instance) noexcept;

    YModule* GetModule() const noexcept { return module_; }
    void SetModule(YModule* module) noexcept { module_ = module; }

    YStyle* GetStyle() const noexcept { return style_.get(); }
    void SetStyle(std::unique_ptr<YStyle> style) noexcept;
    YWindowSystem* GetWindowSystem() const noexcept { return windowSystem_.get(); }
    void SetWindowSystemObject(std::unique_ptr<YWindowSystem> windowSystem) noexcept;

    // Read by the editors made while this manager lives.
    const YPresetServices& GetPresetServices() const noexcept { return presetServices_; }
    void SetPresetServices(const YPresetServices& services) noexcept { presetServices_ = services; }
    // Read by the controls while this manager lives; other rows make the
    // description loader afresh.
    const YWidgetServices& GetWidgetServices() const noexcept { return widgetServices_; }
    void SetWidgetServices(const YWidgetServices& services);
    // The loader of the GUI descriptions: the layouts, the widget services'
    // rows and the value types, filled on its first look-up.
    YControl::YXmlLoader& GetXmlLoader();

    // Top-level windows in creation order (not owned).
    YArray<YControl*>& GetWindows() noexcept { return windows_; }
    void AddWindow(YControl* window) { windows_.Add(window); }
    // Nothing when the window is not listed.
    void RemoveWindow(YControl* window) noexcept;

    void RegisterInvalidator(YDeferredInvalidator* invalidator);
    // Throws "Index out of range." when it is not registered.
    void UnregisterInvalidator(YDeferredInvalidator* invalidator);
    // Processes every registered invalidator in order, under the lock.
    void ProcessInvalidators();

    // The help display: shows the help of the subject control (mode 0 from
    // the help key, 1 from the help button). The core shows nothing.
    virtual void ShowControlHelp(int32_t /*mode*/, YControl& /*subject*/) {}

    // The forced cursor: the wait cursor for every window around long work,
    // and suspended (none) around dialogs; each change shows at once.
    void ForceWaitCursor();
    void ReleaseForcedCursor();
    // Returns the cursor to give back to RestoreForcedCursor.
    std::optional<YStdCursor> SuspendForcedCursor();
    void RestoreForcedCursor(std::optional<YStdCursor> saved);

    YControl* modalWindow = nullptr;
    YControl* dragSource = nullptr;
    // A standard cursor that overrides every control's cursor.
    std::optional<YStdCursor> forcedCursor;

private:
    void SetForcedCursor(std::optional<YStdCursor> cursor);

    YModule* module_ = nullptr;
    std::unique_ptr<YStyle> style_;
    std::unique_ptr<YWindowSystem> windowSystem_;
    YPresetServices presetServices_;
    YWidgetServices widgetServices_;
    std::unique_ptr<YControl::YXmlLoader> xmlLoader_;
    YArray<YControl*> windows_;
    YLock lock_;
    YArray<YDeferredInvalidator*> invalidators_;
};

// The wait cursor of the library's window manager for one scope.
class YForcedWaitCursor
{
public:
    YForcedWaitCursor();
    ~YForcedWaitCursor();
    YForcedWaitCursor(const YForcedWaitCursor&) = delete;
    YForcedWaitCursor& operator=(const YForcedWaitCursor&) = delete;
};

// No forced cursor for one scope (a dialog the user answers); the cursor
// that was forced comes back afterwards, also when an exception passes.
class YForcedCursorSuspension
{
public:
    YForcedCursorSuspension();
    ~YForcedCursorSuspension();
    YForcedCursorSuspension(const YForcedCursorSuspension&) = delete;
    YForcedCursorSuspension& operator=(const YForcedCursorSuspension&) = delete;

private:
    std::optional<YStdCursor> saved_;
};
