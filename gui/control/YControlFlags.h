#pragma once

// The state and behaviour bits of a control, with their defaults. "Root"
// marks bits that only a window's root control uses; "XML" names the
// attribute of the GUI description that sets the bit.
struct YControlFlags
{
    bool collapsed : 1 = false;
    bool collapsable : 1 = false; // XML "collapsable"
    // Placed by the parent: in one of its layouts, or its client control.
    bool layoutPlaced : 1 = false;
    // A layout-placed control positioned without its scroll offset.
    bool unscrolled : 1 = false;
    bool realized : 1 = false;        // root: laid out; while off, updates are dropped
    bool layoutSaveRatio : 1 = false; // XML "layoutsaveratio"
    bool staticLook : 1 = false;      // no repaint on focus, press or hover
    bool hotLook : 1 = false;         // repaint on press, release, enter and leave
    bool visible : 1 = true;          // XML "visible"
    bool helpKey : 1 = true;          // root: F1 shows help for the control under the mouse
    bool useParentHelp : 1 = false;   // XML "useparenthelp"
    bool leftPressed : 1 = false;
    bool middlePressed : 1 = false;
    bool rightPressed : 1 = false;
    bool enabled : 1 = true; // XML "enabled"
    bool tabStop : 1 = true; // XML "tabstop"
    bool mouseOver : 1 = false;
    bool windowTracking : 1 = false; // a window move or resize runs
    bool modal : 1 = false;          // root
    bool shown : 1 = false;          // root
    bool closeOnEscape : 1 = true;   // XML "closeonescape"
    // The two bits of the window's resizability (its layout flags).
    bool resizableX : 1 = true;
    bool resizableY : 1 = true;
    bool movable : 1 = true;
    bool embedded : 1 = false; // root in a host's view: resizable, not movable
    bool captionDrag : 1 = true;
    bool windowMoving : 1 = false;
    bool active : 1 = false;               // root
    bool autoDetectMinimalSize : 1 = true; // XML "autodetectminimalsize"
    bool automaticSize : 1 = true;         // the size is recomputed by Relayout
    bool window : 1 = false;               // root with a native window
    bool independentEnable : 1 = false;
    bool overlayControl : 1 = false; // XML "overlaycontrol"
    bool keptOnPartialDelete : 1 = false;
    bool plastic : 1 = false;           // XML "plastic"
    bool adaptSize : 1 = true;          // XML "adaptsize"
    bool initialSizesDone : 1 = true;   // root
    bool plasticAdaptSize : 1 = false;  // XML "plasticadaptsize"
    bool moveToScreenCenter : 1 = true; // XML "movetoscreencenter"
    bool autoSaveState : 1 = true;      // XML "autosavestate"
    bool stateFileLoaded : 1 = false;
    bool saveWindowPos : 1 = true;   // XML "savewindowpos"
    bool enableSaveState : 1 = true; // XML "enablesavestate"
    bool laidOut : 1 = false;        // root: the first layout pass has run
    bool positionRestored : 1 = false;
    bool styleData : 1 = false;          // the style and the renderer hold data for it
    bool saveSubControlState : 1 = true; // XML "savesubcontrolstate"
    bool helpPanel : 1 = false;
    bool closeWhenInactive : 1 = false; // set from the process-wide default
    bool positionsValid : 1 = false;
    bool childrenActive : 1 = true;
    bool acceptsFiles : 1 = false;
    bool inactiveCollapse : 1 = false;
    bool acceptsMouse : 1 = true;
    bool noCaptureOnPress : 1 = false;
    bool nonBlockingModal : 1 = false;    // root
    bool cursorWhileInactive : 1 = false; // root
    bool collapseResetsHeight : 1 = false;
    bool shrinkOnCollapse : 1 = false;
    bool saveWindowSize : 1 = true; // XML "savewindowsize"
    // Root: the state file is written on hiding only after "none" or "ok"
    // (file dialogs).
    bool saveOnAcceptOnly : 1 = false;
    bool pressedLook : 1 = true;
    bool wholeWindow : 1 = false; // root: repaints completely on every paint

    // Text inversion and capitals, decided with the style.
    bool textInverted : 1 = false;     // set by the style from the look under the text
    bool colorInverted : 1 = false;    // set by a control while it paints a pressed state
    bool defaultInversion : 1 = false; // the text inversion where no look decides
    bool inversionFixed : 1 = false;   // the style leaves textInverted alone
    bool upperCase : 1 = true;         // the style may show the control's text in capitals

    // Read by the layout pass only.
    bool useLayouts : 1 = true;
    bool countFreeChildren : 1 = true;
    bool imposesMinimalSize : 1 = false;
    bool keepMinimalSize : 1 = false;
    bool ratiosFromMinimalSize : 1 = false;
    bool exactWidth : 1 = false;
    bool exactHeight : 1 = false;
    bool ignoreOwnMinimalWidth : 1 = false;
    bool freeWindowSize : 1 = false;
};
