#pragma once

class YXMLItem;

// The help a widget adds to its control's information (STML texts, passed
// through the translation lookup): its title ("controlname"), its one
// paragraph ("control") and one "controlitem" per line of usage.
void SetWidgetHelp(YXMLItem& element, const char* name, const char* description);
void AddWidgetHelpItem(YXMLItem& element, const char* text);
// The usage lines of a value dragged with the mouse (knobs, trackers): click
// and drag, default, fine steps, Home and End, Escape while dragging.
void AddDraggedValueHelpItems(YXMLItem& element);
