#pragma once

#include <memory>

#include "framework/core/YString.h"
#include "gui/control/YWindow.h"
#include "gui/widgets/YOpenDialogs.h"
#include "plugin/shell/YPresetExchangeRun.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YButton;
class YCheckBox;
class YNonBlockingDialog;
class YTarovineStudiosAudioEffectPlugin;
struct YDocumentationContext;

// The plug-in's settings window ("PluginSettings"): the switch of the online
// preset exchange ("enableonlinepresetexchange") and its command "Exchange
// now!". The switch is kept as "OnlinePresetExchange" in the plug-in
// configuration; the exchange server's address is the configuration's
// "PresetExchangeServer" text, empty (no server) until the user sets one.
// Nothing is sent unless the switch is on and the user gives the command;
// the command uploads the user's own presets only once the user answered
// Yes to a question that runs no loop of its own (the exchange then runs
// again, sharing them). An exchange runs on a thread of its own behind a
// progress window (YPresetExchangeRun), so the command returns at once; a
// running exchange ends, unreported, with the window.
// GUI thread only.
class YPluginSettingsWindow final : public YWindow
{
public:
    static constexpr const char* kExchangeSwitch = "OnlinePresetExchange";
    static constexpr const char* kExchangeServer = "PresetExchangeServer";

    YPluginSettingsWindow(YTarovineStudiosAudioEffectPlugin& plugin, YControl* owner);

    void Open();

    // Stores the switch and points the main presets' exchange endpoint at
    // the server (on) or at nothing (off).
    void ToggleOnlinePresetExchange(bool on);
    using ExchangeOutcome = YPresetExchangeRun::Outcome;
    using ExchangeCompletion = YPresetExchangeRun::Completion;
    // Starts one exchange of the main presets with the server and returns;
    // the completion gets its outcome on the GUI thread. The user's presets
    // are uploaded only with shareConfirmed (the user said Yes); otherwise
    // they are counted and stay here. What keeps an exchange from starting
    // (switched off, no usable address, no presets) is handed to the
    // completion at once; while an exchange runs, a call does nothing.
    void StartExchange(bool shareConfirmed, ExchangeCompletion completion);
    // The exchange while it runs, else null.
    YPresetExchangeRun* GetRunningExchange() const noexcept
    {
        return exchange_ && exchange_->IsRunning() ? exchange_.get() : nullptr;
    }

    YCheckBox& GetExchangeSwitch() const noexcept { return *exchangeSwitch_; }
    YButton& GetExchangeNowButton() const noexcept { return *exchangeNow_; }
    // The question whether to share the user's presets while it waits for
    // the answer, else null.
    YNonBlockingDialog* GetShareQuestion() const noexcept { return questions_.GetWaiting(); }

private:
    void OnExchangeSwitched(const YOnNotifyParams& params);
    void OnExchangeNow(const YOnClickParams& params);
    void ShowExchangeMessage(const YString& message);

    YTarovineStudiosAudioEffectPlugin& plugin_;
    // Children of the window.
    YCheckBox* exchangeSwitch_ = nullptr;
    YButton* exchangeNow_ = nullptr;
    YOpenDialogs questions_;                       // closed unanswered when the window goes
    std::unique_ptr<YPresetExchangeRun> exchange_; // the last one; cancelled when the window goes
};

// The documentation page of the settings window of the maker's plug-in (no
// page for another adapter): built over the editor, documented, destroyed.
void DocumentPluginSettingsWindow(YAudioEffectPluginToAudioPluginAdapter& adapter, YControl& editorRoot,
                                  YDocumentationContext& context);
