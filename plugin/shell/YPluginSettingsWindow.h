#pragma once

#include "framework/core/YString.h"
#include "gui/control/YWindow.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YButton;
class YCheckBox;
class YTarovineStudiosAudioEffectPlugin;
struct YDocumentationContext;

// The plug-in's settings window ("PluginSettings"): the switch of the online
// preset exchange ("enableonlinepresetexchange") and its command "Exchange
// now!". The switch is kept as "OnlinePresetExchange" in the plug-in
// configuration; the exchange server's address is the configuration's
// "PresetExchangeServer" text, empty (no server) until the user sets one.
// Nothing is sent unless the switch is on and the user gives the command.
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
    // Runs one exchange of the main presets with the server and returns
    // what the user is told: the count added, that none were, or why
    // nothing was done.
    YString ExchangeNow();

    YCheckBox& GetExchangeSwitch() const noexcept { return *exchangeSwitch_; }
    YButton& GetExchangeNowButton() const noexcept { return *exchangeNow_; }

private:
    void OnExchangeSwitched(const YOnNotifyParams& params);
    void OnExchangeNow(const YOnClickParams& params);

    YTarovineStudiosAudioEffectPlugin& plugin_;
    // Children of the window.
    YCheckBox* exchangeSwitch_ = nullptr;
    YButton* exchangeNow_ = nullptr;
};

// The documentation page of the settings window of the maker's plug-in (no
// page for another adapter): built over the editor, documented, destroyed.
void DocumentPluginSettingsWindow(YAudioEffectPluginToAudioPluginAdapter& adapter, YControl& editorRoot,
                                  YDocumentationContext& context);
