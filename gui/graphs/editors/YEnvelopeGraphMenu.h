#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/dsp/YEnvelopePoint.h"
#include "gui/control/YChild.h"
#include "gui/widgets/YButtonBar.h"
#include "gui/widgets/YInfoControls.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "gui/widgets/YSelector.h"
#include "gui/widgets/YWindowMenu.h"

class YBitmap;
class YEnvelope;
class YEnvelopeGraph;
class YGraphHost;

// The pop-up window of an envelope graph's right click: the envelope-wide
// switches (drawing mode, snapping with its grid units), the commands
// (insert a point, a step sequence, distribute, randomize, clear) and the
// segment and smoothing properties of the listed points (indices into the
// envelope's points, in the caller's order). Every change reaches the
// envelope at once: point changes through a working copy published under
// the graph's lock, followed by the graph's posted change notification.
// The editor (the graph's host) and the graph must outlive the menu. GUI thread only.
class YEnvelopeGraphMenu : public YWindowMenu
{
public:
    static constexpr YModalValue kInsertResult = ModalChoice(0);
    static constexpr YModalValue kClearResult = ModalChoice(1);
    static constexpr int32_t kTypeCount = 12;
    static constexpr int32_t kIconSize = 48;
    // The grid units the units menu offers above "Disable".
    static constexpr int32_t kFewestUnits = 3;
    static constexpr int32_t kMostUnits = 16;

    YEnvelopeGraphMenu(YGraphHost& editor, YEnvelopeGraph& graph, YPoint mouse, std::vector<int32_t> points,
                       bool insertAllowed);
    ~YEnvelopeGraphMenu() override;

    // "Properties of all points", "Point properties" or "Properties of {0}
    // points", translated.
    static YString MakeCaption(int32_t listed, int32_t total);

    // Shows the menu as a pop-up over the editor without a loop of its own;
    // the editor keeps it, and it acts on its result when it closes.
    static void ExecuteMenu(std::unique_ptr<YEnvelopeGraphMenu> menu);
    // 10 inserts a point at the mouse; 12 deletes the listed points that
    // are neither fixed in X nor in Y; anything else does nothing.
    void ActOnResult(YModalValue result);

    // The commands of the buttons and check boxes.
    void SetLocked(bool on);
    void Distribute();
    void Randomize();
    void SetType(YEnvelopePointType type);
    void ClearCurvature();
    void SetPointFlag(uint8_t flag, bool on);
    void SetFasterSmoothing(bool on);
    void ClearSmoothing();
    // The units menu of an axis (0 X, 1 Y): "Disable", "3" ... "16", the
    // current one checked; a choice goes to SetGridUnits.
    void ShowGridUnits(int32_t axis);
    void SetGridUnits(int32_t axis, int32_t id);
    // Shows the step sequencer window over the menu without a loop of its
    // own; when it closes, its step count is kept and OK writes the steps
    // into the envelope (ApplyStepSequence) and closes the menu with OK.
    void RunStepSequencer();
    // The step sequencer window while it is open, else null.
    YNonBlockingDialog* GetStepSequencer() const noexcept;
    void ApplyStepSequence();

    const YOkCancelButtonBar& GetButtonBar() const noexcept { return buttons_; }
    const YBitmap* GetTypeIcon(int32_t type) const noexcept { return icons_[size_t(type)].get(); }

    // Posts both change notifications of the graph and repaints the editor.
    void FireNotify() override;

private:
    void BuildSwitches();
    void BuildCommands(bool insertAllowed);
    void BuildCurvature();
    void BuildSmoothing();
    void BuildIcons();
    YCheckBox& AddCheck(YChild<YCheckBoxWithInfo>& box, YControl& parent, const char* identifier, const char* title,
                        const char* info, bool on);
    YPanel& AddPanel(YChild<YPanel>& panel, const char* identifier, const char* caption);
    YButton& AddCommand(YControl& parent, const char* identifier, const char* title, const char* info,
                        const char* icon);
    // Changes every listed point of a working copy, publishes it under the
    // graph's lock and notifies.
    template <class Change>
    void ChangePoints(Change&& change);
    void TakeStepSequence(YModalValue result);

    void OnGlobalChange(const YOnNotifyParams&);
    void OnLockChange(const YOnNotifyParams&);
    void OnStepSequencer(const YOnClickParams&);
    void OnDistribute(const YOnClickParams&);
    void OnRandomize(const YOnClickParams&);
    void OnCurvatureChange(const YOnNotifyParams&);
    void OnClearCurvature(const YOnClickParams&);
    void OnLockSidesChange(const YOnNotifyParams&);
    void OnProportionalChange(const YOnNotifyParams&);
    void OnSmoothnessCheckChange(const YOnNotifyParams&);
    void OnClearSmoothing(const YOnClickParams&);

    YGraphHost& editor_;
    YEnvelopeGraph& graph_;
    YEnvelope& envelope_;
    std::vector<int32_t> points_;
    YPoint mouse_;
    int32_t lockedCount_ = 0;
    std::array<std::unique_ptr<YBitmap>, kTypeCount> icons_;
    YOkCancelButtonBar buttons_;
    std::unique_ptr<YOpenPopupMenu> unitsMenu_;
    int32_t stepCount_ = 0; // edited by the step sequencer window
    std::unique_ptr<YNonBlockingDialog> stepSequencer_;
    // After the icons the curvature shows and the points the boxes change, so
    // they die first.
    YChild<YCheckBoxWithInfo> drawingMode_;
    YChild<YCheckBoxWithInfo> locked_;
    YChild<YCheckBoxWithInfo> snapX_;
    YChild<YCheckBoxWithInfo> snapY_;
    YChild<YPanel> curvaturePanel_;
    YChild<YSelector> curvature_;
    YChild<YPanel> smoothingPanel_;
    YChild<YCheckBoxWithInfo> lockSides_;
    YChild<YCheckBoxWithInfo> proportional_;
    YChild<YCheckBoxWithInfo> fasterSmoothing_;
};

// Opens the menu for an envelope graph (its menu opener): over the editor,
// without waiting; with a documentation context it is only documented.
void OpenEnvelopeGraphMenu(YGraphHost& host, YEnvelopeGraph& graph, YPoint mouse, std::vector<int32_t> points,
                           bool insertAllowed, YDocumentationContext* documentation);
