#pragma once

#include <cstdint>

#include "gui/control/YControl.h"
#include "gui/control/YControlEventParams.h"

class YButton;
class YScrollBar;

// A scroll bar and three buttons (zoom in, zoom out, default zoom) over a
// floating-point range: the zoomer keeps a visible window (a position and
// a page size no smaller than the minimal page size) inside the range and
// maps it onto its scroll bar. After every update the window's ends go to
// the owner's variables when set. GUI XML "zoomer".
//
// Threads: GUI thread only; updates take the window lock for writing.
class YZoomer : public YControl
{
public:
    static constexpr int32_t kZoomIn = 1;
    static constexpr int32_t kZoomOut = 2;
    static constexpr int32_t kZoomDefault = 4;
    // The scroll bar's integer range: 0 ... 2^30 - 1.
    static constexpr int32_t kScale = 1073741823;

    // The form GUI XML builds: range 0 ... 1, no scroll bar or buttons until
    // LoadFromXML.
    YZoomer(YControl* parent, const YString& identifier);
    // The whole range visible; buttons: the bits above.
    YZoomer(YControl* parent, const YString& identifier, YOrientation orientation, int32_t buttons, double minimum,
            double maximum, double minimalPageSize);

    double GetMinimum() const noexcept { return minimum_; }
    double GetMaximum() const noexcept { return maximum_; }
    double GetMinimalPageSize() const noexcept { return minimalPageSize_; }
    double GetPosition() const noexcept { return position_; }
    double GetPageSize() const noexcept { return pageSize_; }
    YScrollBar* GetScrollBar() const noexcept { return scrollBar_; }
    YButton* GetZoomInButton() const noexcept { return zoomIn_; }
    YButton* GetZoomOutButton() const noexcept { return zoomOut_; }
    YButton* GetZoomDefaultButton() const noexcept { return zoomDefault_; }
    // Where the window's start and end go after each update (null: nowhere);
    // the variables must outlive the zoomer.
    void SetOutputs(double* start, double* end) noexcept
    {
        startOutput_ = start;
        endOutput_ = end;
    }

    // Keeps the window in the range, maps it onto the scroll bar, enables
    // the buttons, writes the outputs, and with notify fires the change
    // notification.
    void Update(bool notify);
    // A value equal to the current one changes nothing (a NaN never is equal).
    void SetPosition(bool notify, double position);
    void SetPageSize(bool notify, double pageSize);
    void SetView(bool notify, double minimum, double maximum, double position, double pageSize);
    // Zoom steps by the zoom factor 0.8: around the centre, or around a point.
    void ZoomIn(bool notify);
    void ZoomOut(bool notify);
    void ZoomInAt(bool notify, double x);
    void ZoomOutAt(bool notify, double x);
    void ZoomDefault(bool notify);

    // The control's attributes, then "vertical", "mmin", "mmax",
    // "minpagesize", "pagesize" and "position"; builds the scroll bar and
    // all three buttons.
    void LoadFromXML(YXMLItem& element) override;
    void CollectHelpInfo(YXMLItem& element) override;
    bool HasCustomHelp() override { return true; }
    // "mmin", "mmax", "pos" and "pagesize", with 12 decimals.
    bool SaveState(YXMLItem& element) override;
    void LoadState(YXMLItem& element) override;

private:
    void CreateScrollBar(YOrientation orientation);
    void CreateButtons(int32_t buttons);
    YButton* AddZoomButton(const char* identifier, const char* icon, void (YZoomer::*handler)(const YOnClickParams&));
    void OnScrollBarChanged(const YOnNotifyParams& params);
    void OnZoomIn(const YOnClickParams&) { ZoomIn(true); }
    void OnZoomOut(const YOnClickParams&) { ZoomOut(true); }
    void OnZoomDefault(const YOnClickParams&) { ZoomDefault(true); }
    bool IsHorizontalBar() const noexcept;

    YScrollBar* scrollBar_ = nullptr;
    YButton* zoomIn_ = nullptr;
    YButton* zoomOut_ = nullptr;
    YButton* zoomDefault_ = nullptr;
    double minimum_ = 0.0;
    double maximum_ = 1.0;
    double minimalPageSize_ = 0.1;
    double position_ = 0.0;
    double pageSize_ = 1.0;
    double* startOutput_ = nullptr;
    double* endOutput_ = nullptr;
    double zoomFactor_ = 0.8;
    double increaseFraction_ = 0.15;
};
