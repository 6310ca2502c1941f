#pragma once

// Reads the input as a window state file (another run's, a damaged or a
// hostile one) and applies it to a small window on the headless window
// system: a collapsable panel, a list with an item, a toggle and a plain
// caption button. Checks what loading promises: a state that does not read
// as XML changes nothing, the tree keeps its controls, and the window is
// either maximized, left where it was, or lies inside the work area with a
// positive size.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/YException.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "gui/control/YControl.h"
#include "gui/control/YWindowsCore.h"
#include "gui/window/YWindowSystemHeadless.h"

namespace WindowStateFuzzing
{
constexpr YRect kWorkArea{0, 0, 1919, 1079};
constexpr YRect kStart{100, 50, 399, 249};

// The window manager of one input, the previous one back afterwards.
class Scope
{
public:
    explicit Scope(std::vector<YWidgetServices::XmlRowSet> xmlRows = {}) : previous_(YWindowsCore::GetInstance())
    {
        YWidgetServices widgets;
        widgets.xmlRows = std::move(xmlRows);
        manager_.SetWidgetServices(widgets);
        YWindowSystemHeadless::Options options;
        options.workArea = kWorkArea;
        auto system = std::make_unique<YWindowSystemHeadless>(options);
        YWindowSystemHeadless& headless = *system;
        manager_.SetWindowSystemObject(std::move(system));
        headless.Initialize(manager_);
        YWindowsCore::SetInstance(&manager_);
    }
    ~Scope() { YWindowsCore::SetInstance(previous_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    YWindowsCore* previous_;
    YWindowsCore manager_;
};

inline bool Inside(const YRect& inner, const YRect& outer) noexcept
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
} // namespace WindowStateFuzzing

inline void FuzzWindowState(const uint8_t* data, size_t size)
{
    using namespace WindowStateFuzzing;
    YXMLItem state;
    try
    {
        YMemoryStream stream;
        stream.Write(data, int32_t(size));
        stream.Seek(0, 0);
        if (!state.Load(stream))
            return;
    }
    catch (const YException&)
    {
        return; // not XML: a state file like it is not applied
    }
    Scope scope;
    {
        YControl window(nullptr, "Window");
        window.EditFlags().automaticSize = false;
        window.EditFlags().autoDetectMinimalSize = false;
        auto* panel = &window.Make<YControl>("Panel");
        panel->SetCaption("Panel", YCaptionType::Small);
        panel->EditFlags().collapsable = true;
        auto* list = &window.Make<YControl>("List");
        list->Make<YControl>("Item");
        list->SetCollapseLink(panel);
        panel->SetCollapseLink(list);
        window.AddCaptionButton(std::make_unique<YCaptionButton>("Pin", YStdIcon(0), true));
        window.AddCaptionButton(std::make_unique<YCaptionButton>("Help", YStdIcon(0), false));
        window.CreateWindow(nullptr, "Window", 0, YPoint{kStart.left, kStart.top},
                            YSize{kStart.right - kStart.left + 1, kStart.bottom - kStart.top + 1}, false);
        try
        {
            window.LoadState(state);
        }
        catch (const YException& e)
        {
            RethrowUnlessExpected(e, {});
        }
        FuzzCheck(window.GetChildCount() == 2 && list->GetChildCount() == 1, "the tree changed");
        if (window.IsMaximized())
            return;
        const YRect rect = MakeRect(window.GetPosition().x, window.GetPosition().y, window.GetDisplayedSize());
        FuzzCheck(rect == kStart || (Inside(rect, kWorkArea) && rect.right >= rect.left && rect.bottom >= rect.top),
                  "the window left the work area");
    }
}
