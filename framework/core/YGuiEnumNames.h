/*
 * Constant lists that tie names to enumeration values by position alone. GetEnumNameTable takes a
 * list as its template argument and builds that list's lookup table on first use; as the lists are
 * inline, the whole program shares one array and one table for each. Inserting, removing or
 * reordering a name changes the value of those after it, so the matching enumeration has to change
 * with it.
 */
#pragma once

// Item names of the enumerations a GUI description may declare by name, in
// value order (name i is the identifier of value i). The names and their order
// are part of the GUI description and settings formats. Look them up through
// GetEnumNameTable (framework/core/YEnumNameTable.h).

inline constexpr const char* kCheckBoxStateNames[] = {"off", "on", "grayed"};

// Parse falls back to 0 unless told otherwise, so empty or unknown text reads as "none" here.
inline constexpr const char* kModalValueNames[] = {"none", "ok", "cancel", "yes", "no"};

inline constexpr const char* kCaptionTypeNames[] = {"none", "small", "normal", "large"};

// The rows are only layout. With eight names in a full row, "knob", the fourth in the second row,
// is value 8 + 3 = 11, and "menubar" ends the list at 21.
inline constexpr const char* kControlTypeNames[] = {
    "empty",       "nobackground", "window",      "panel",  "control",    "static",     "button", "captionbutton",
    "checkbox",    "tracker",      "rotator",     "knob",   "hscrollbar", "vscrollbar", "edit",   "switcher",
    "progressbar", "listbox",      "treecontrol", "tabset", "menu",       "menubar"};

// Value 0 is "Idle", so a caller that wants "Normal" for empty or unknown text must pass 3 as the
// fallback.
inline constexpr const char* kThreadPriorityNames[] = {"Idle", "Lowest",  "Low",     "Normal",
                                                       "High", "Highest", "Critical"};

// "Center" is also in the horizontal list. Each list has its own table, so the two do not clash.
inline constexpr const char* kVerticalObjectLayoutNames[] = {"Top", "Center", "Bottom"};

inline constexpr const char* kHorizontalObjectLayoutNames[] = {"Left", "Center", "Right"};

inline constexpr const char* kStdColorNames[] = {"text", "shape", "red", "green", "blue"};

// The digit in a name is not its value: "large1" is 4 and "large4" is 7. These four differ only in
// their sixth character, so a hash over a shorter prefix puts them in one chain, where comparing
// whole texts tells them apart.
inline constexpr const char* kStdFontNames[] = {"normal", "bold",   "italic", "small",
                                                "large1", "large2", "large3", "large4"};

// A name has a value only within its list: "no" is 5 here, 4 among the modal values and 1 among
// the bitmaps.
inline constexpr const char* kStdCursorNames[] = {"arrow", "wait",    "cross",   "ibeam",     "link",
                                                  "no",    "pen",     "eraser",  "selection", "move",
                                                  "size",  "arrowud", "arrowlr", "hollow"};

inline constexpr const char* kStdBitmapNames[] = {"yes", "no", "notice", "question", "exclamation"};

// clang-format off
inline constexpr const char* kStdIconNames[] = {
    "left", "right", "up", "down", "leftthick", "rightthick", "upthick", "downthick", "leftthin", "rightthin", "upthin",
    "downthin", "righttriangle", "lefttriangle", "uptriangle", "downtriangle", "add", "delete", "replace", "moveup",
    "movedown", "duplicate", "merge", "report", "list", "eye", "rotate", "plus", "minus", "mul", "div", "close",
    "maximize", "unmaximize", "minimize", "fullscreen", "help", "collapse", "collapseh", "load", "save", "saveas",
    "deletefile", "download", "upload", "export", "import", "directory", "directoryup", "ok", "cancel", "default",
    "enable", "pencil", "selector", "eraser", "hand", "aim", "arrow", "undo", "redo", "snaphorizontal", "snapvertical",
    "grid", "fadeout", "fadein", "lock", "unlock", "clipboard", "clipboardcopy", "clipboardpaste", "play", "mute",
    "pause", "record", "start", "stop", "repeat", "rewindleft", "rewindright", "nextsong", "prevsong", "input",
    "sidechain", "output", "invertphase", "eject", "panic", "sound", "zoomin", "zoomout", "zoomdefault", "parallel",
    "serial", "swap", "feedback", "bullet1", "bullet2", "bullet3", "checkboxoff", "checkboxon", "checkboxgrayed", "www",
    "mail", "message", "phone", "video", "audio", "midi", "facebook", "twitter", "youtube", "thumbup", "thumbdown",
    "starfull", "starempty", "heartfull", "heartempty", "presets", "randomize", "process", "settings", "menu", "reset",
    "analyse", "normalize", "search", "dragndrop", "keyboard", "tap", "style", "eq", "graph", "clock", "layout",
    "morphing", "network", "link", "bypass", "user", "signal", "pin", "paperclip", "bell", "book"};
// clang-format on

// The kind of controls an editor style shows its values with.
inline constexpr const char* kEditorControlKindNames[] = {"Sliders", "Knobs", "Buttons"};
