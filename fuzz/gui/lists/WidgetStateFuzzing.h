#pragma once

// Reads the input as a window state element (another run's, a damaged or a
// hostile one) and hands it to the state loading of every control of a
// window that holds one of each control the editor's GUI descriptions make
// (the widgets, the lists, the tree, the menu bar and the file controls),
// on the headless window system; then lays the window out, paints it, and
// has each control save its state and load that again. Loading a state may
// fail with a framework exception; nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/core/YException.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/gui/control/GuiXmlFuzzing.h"
#include "fuzz/gui/window/WindowStateFuzzing.h"
#include "gui/control/YControl.h"
#include "gui/control/xml/YXmlLoader.h"
#include "gui/drawing/YBitmap.h"
#include "gui/lists/YListXmlCreators.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/widgets/YWidgetXmlCreators.h"

namespace WidgetStateFuzzing
{
// One of each control, each named after its element.
constexpr const char* kWindow = R"(<window><vertical>
<control id="control"/><panel id="panel" caption="Panel" collapsable="1"/><container id="container"/>
<edit id="edit" text="Text"/><multilineedit id="multilineedit" text="Two&#10;lines"/>
<comboedit id="comboedit"/><multilinestatic id="multilinestatic" text="Static"/>
<tabset id="tabset"><static id="first" text="First"/><static id="second" text="Second"/></tabset>
<static id="static" text="Static"/><label id="label" text="Label"/><progressbar id="progressbar"/>
<button id="button" text="Button" switchable="1"/><repeaterbutton id="repeaterbutton"/>
<checkbox id="checkbox" text="Check" threestate="1"/>
<switcher id="switcher"><value type="stdcursor" value="move"/></switcher>
<tracker id="tracker"><value type="percents" value="0.5"/></tracker>
<knob id="knob"><value type="volume" value="1"/></knob><rotator id="rotator"><value type="double"/></rotator>
<valuebutton id="valuebutton"><value type="double" min="0" max="10" value="2"/></valuebutton>
<scrollbar id="scrollbar"/><zoomer id="zoomer"/>
<splitter id="splitter" columns="2" rows="1"><static id="a" text="A"/><static id="b" text="B"/></splitter>
<coloreditor id="coloreditor"/><colorselectbutton id="colorselectbutton"/><vector2deditor id="vector2deditor"/>
<listbox id="listbox"><item text="One"/><item text="Two"/></listbox>
<treecontrol id="treecontrol"><item text="Root"><item text="Leaf"/></item></treecontrol>
<menubar id="menubar"><item text="File"><item text="Open"/></item></menubar>
<directorytree id="directorytree"/><filelistbox id="filelistbox"/><fileselector id="fileselector"/>
</vertical></window>)";

// The state to the control, then to its children (looked up anew: loading
// a state may rebuild them).
inline void LoadStates(YControl& control, YXMLItem& state)
{
    try
    {
        control.LoadState(state);
    }
    catch (const YException&)
    {
    }
    for (int32_t i = 0; i < control.GetChildCount(); ++i)
        LoadStates(*control.GetChild(i), state);
}

// What each control saves, it loads again.
inline void ReloadOwnStates(YControl& control)
{
    try
    {
        YXMLItem saved("state");
        control.SaveState(saved);
        control.LoadState(saved);
    }
    catch (const YException&)
    {
    }
    for (int32_t i = 0; i < control.GetChildCount(); ++i)
        ReloadOwnStates(*control.GetChild(i));
}

inline bool Parse(const uint8_t* data, size_t size, YXMLItem& item)
{
    try
    {
        YMemoryStream stream;
        stream.Write(data, int32_t(size));
        stream.Seek(0, YStream::kSeekFromStart);
        return item.Load(stream);
    }
    catch (const YException&)
    {
        return false; // not XML: a state file like it is not applied
    }
}
} // namespace WidgetStateFuzzing

inline void FuzzWidgetState(const uint8_t* data, size_t size)
{
    using namespace WidgetStateFuzzing;
    YXMLItem state;
    if (!Parse(data, size, state))
        return;
    static YXMLItem description;
    static const bool described =
        Parse(reinterpret_cast<const uint8_t*>(kWindow), std::char_traits<char>::length(kWindow), description);
    FuzzCheck(described, "the window's description does not read");

    WindowStateFuzzing::Scope scope({&RegisterWidgetXmlCreators, &RegisterListXmlCreators});
    GuiXmlFuzzing::FuzzStyle style;
    YControl window(nullptr, "Window");
    window.SetStyle(&style);
    window.SetControlType(YControlType::Window);
    window.LoadFromXML(description);
    LoadStates(window, state);
    GuiXmlFuzzing::LayOutAndPaint(window);
    ReloadOwnStates(window);
    window.EditFlags().realized = false;
}
