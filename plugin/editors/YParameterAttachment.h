#pragma once

#include <memory>
#include <vector>

#include "framework/core/YEventTarget.h"
#include "gui/control/content/YTimer.h"
#include "gui/widgets/YParameterValue.h"

class YControlValue;

// Owns a value control's binding to one parameter: the control edits the
// parameter through a YValueParameter it holds; the user's drag opens the
// host's edit gesture as the button goes down and closes it as it comes up,
// and each step of the drag reaches the host once inside it. What others
// change (the host, automation, ramps) shows when the owner calls Refresh
// from the plug-in's update path; the control's own changes never come back
// to it that way. No timer of its own. GUI thread only; the control must
// outlive the attachment.
class YParameterAttachment final : public YEventTarget
{
public:
    YParameterAttachment(YControlValue& control, std::unique_ptr<YParameterAccess> access);
    // A drag still open ends its gesture.
    ~YParameterAttachment() override;

    YControlValue& GetControl() const noexcept { return control_; }
    YValueParameter& GetValue() const noexcept { return *value_; }
    // Shows the parameter's position when it is not the one shown.
    void Refresh();

private:
    YControlValue& control_;
    YValueParameter* value_; // owned by the control
    bool dragging_ = false;
};

// The attachments of a window whose records no update path reports (a
// modulator's own records): one timer for the whole window shows what
// changed meanwhile. GUI thread only.
class YParameterAttachments final : public YTimer
{
public:
    static constexpr int32_t kInterval = 25;

    YParameterAttachments() { Start(kInterval); }
    void Add(YControlValue& control, std::unique_ptr<YParameterAccess> access)
    {
        attachments_.push_back(std::make_unique<YParameterAttachment>(control, std::move(access)));
    }
    void RefreshAll()
    {
        for (const auto& attachment : attachments_)
            attachment->Refresh();
    }
    void OnTimer() override { RefreshAll(); }

private:
    std::vector<std::unique_ptr<YParameterAttachment>> attachments_;
};
