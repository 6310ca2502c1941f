/*
 * Builds the settings window and drives the online preset exchange from it. The switch and the
 * server's address live in the plug-in configuration and are read again when needed, so the check
 * box only mirrors the stored value. "Exchange now!" runs up to two exchanges in a row: the first
 * receives and counts the user's own presets, and a Yes to the question that follows starts the
 * second, which shares them. The window owns both the question and the run, and their callbacks
 * point back to it.
 */
#include "plugin/shell/YPluginSettingsWindow.h"

#include <memory>

#include "framework/core/YException.h"
#include "framework/core/YStringFormatter.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/core/YPluginConfiguration.h"
#include "plugin/editors/YAdapterObjects.h"
#include "plugin/presets/YMainPresetManager.h"
#include "presets/YPresetExchange.h"
#include "presets/YPresetManagerBase.h"

namespace
{
YString ExchangeServerAddress()
{
    YXMLItem configuration;
    LoadPluginConfiguration(configuration);
    return configuration.GetAttributeWithDefault(YPluginSettingsWindow::kExchangeServer, "");
}

// The presets the exchange works on; none for a plug-in without them.
YPresetManagerBase* ExchangePresetsOf(YTarovineStudiosAudioEffectPlugin& plugin)
{
    YMainPresetManager* main = MainPresetsOf(plugin);
    return main ? &main->GetPresets() : nullptr;
}

// A switch that was never stored counts as off.
bool IsExchangeSwitchedOn()
{
    return ReadPluginConfigurationInteger(YPluginSettingsWindow::kExchangeSwitch).value_or(0) != 0;
}
} // namespace

YPluginSettingsWindow::YPluginSettingsWindow(YTarovineStudiosAudioEffectPlugin& plugin, YControl* owner)
    : YWindow(owner, "PluginSettings", YTranslate("Settings"), 1), plugin_(plugin)
{
    // Without a module the window still opens, only with no help text set.
    if (YModule* module = GetModuleInstance())
        SetHelp(module->LoadDocumentation("F_PluginSettings"));
    YLayout& column = MakeLayout<YLayoutVertical>();
    // The stored value goes in at construction and the handler is added afterwards, so building
    // the window does not write the switch back.
    exchangeSwitch_ =
        &Make<YCheckBox>("enableonlinepresetexchange", YContent::FromText(YTranslate("Enable online preset exchange")),
                         YByteLink::Value(IsExchangeSwitchedOn() ? 1 : 0));
    exchangeSwitch_->GetChangeEvent().AddHandler(this, &YPluginSettingsWindow::OnExchangeSwitched);
    column.Add(*exchangeSwitch_);
    exchangeNow_ = &Make<YButton>("exchangenow", YContent::FromText(YTranslate("Exchange now!")));
    exchangeNow_->GetPressEvent().AddHandler(this, &YPluginSettingsWindow::OnExchangeNow);
    column.Add(*exchangeNow_);
}

void YPluginSettingsWindow::Open()
{
    ShowWindow();
    ActivateWindow();
}

void YPluginSettingsWindow::ToggleOnlinePresetExchange(bool on)
{
    // The switch is stored even for a plug-in without presets; only the endpoint needs them.
    WritePluginConfigurationInteger(kExchangeSwitch, on ? 1 : 0);
    if (YPresetManagerBase* presets = ExchangePresetsOf(plugin_))
        presets->SetExchangeEndpoint(on ? ExchangeServerAddress() : YString());
}

void YPluginSettingsWindow::StartExchange(bool shareConfirmed, ExchangeCompletion completion)
{
    // The completion is not called here, so a caller cannot count on one answer for each call.
    if (GetRunningExchange())
        return;
    // Prepared once for the refusals below, which differ only in their message. They reach the
    // completion before this function returns, so it must be ready to run inside the call.
    ExchangeOutcome refused;
    refused.failed = true;
    if (!IsExchangeSwitchedOn())
    {
        refused.message = YTranslate("The online preset exchange is switched off.");
        return completion(refused);
    }
    try
    {
        const YString address = ExchangeServerAddress();
        // An address refused by an exception reaches the completion through the YException handler
        // below, with the exception's text as the message.
        YPresetExchange::CheckServerAddress(address);
        YPresetManagerBase* presets = ExchangePresetsOf(plugin_);
        if (!presets)
        {
            refused.message = YTranslate("There are no presets to exchange.");
            return completion(refused);
        }
        // The finished run goes before the next is built; the assignment alone would construct the
        // new one while the old still existed.
        exchange_.reset();
        exchange_ = std::make_unique<YPresetExchangeRun>(presets->GetPresetsXmlUserPath(), presets->GetName(), address,
                                                         shareConfirmed, this, std::move(completion));
    }
    catch (const YOutOfMemory&)
    {
        // Lack of memory goes on to the caller instead of becoming a message. The first matching
        // handler wins, so this one stands before the general one.
        throw;
    }
    catch (const YException& exception)
    {
        refused.message = exception.GetMessage();
        completion(refused);
    }
}

void YPluginSettingsWindow::OnExchangeSwitched(const YOnNotifyParams& /*params*/)
{
    ToggleOnlinePresetExchange(exchangeSwitch_->GetState() != 0);
}

void YPluginSettingsWindow::OnExchangeNow(const YOnClickParams& /*params*/)
{
    // The presets of the server come at once; the user's own go only after a Yes.
    StartExchange(false,
                  [this](const ExchangeOutcome& received)
                  {
                      // With nothing to share there is nothing to ask, so the message shows
                      // straight away. A toShare of 3 leads to the question about 3 presets.
                      if (received.failed || received.toShare <= 0)
                          return ShowExchangeMessage(received.message);
                      const YString question =
                          YStringFormatter(YTranslate("Share {0} of your presets with the other users?"))
                              .ArgInteger(received.toShare)
                              .GetText();
                      // The answer comes after this completion has returned, when received can no
                      // longer be relied on, so its message is copied into told.
                      questions_.Add(AskQuestionNoWait(
                          YContent::FromText(question), this, false, YString(),
                          [this, told = received.message](bool yes)
                          {
                              // After a Yes the user sees one message at the end: the second run's
                              // if it failed, otherwise the one kept from the first. After a No
                              // the kept one shows at once.
                              if (yes)
                                  StartExchange(true, [this, told](const ExchangeOutcome& shared)
                                                { ShowExchangeMessage(shared.failed ? shared.message : told); });
                              else
                                  ShowExchangeMessage(told);
                          }));
                  });
}

void YPluginSettingsWindow::ShowExchangeMessage(const YString& message)
{
    KeepUntilAnswered(ShowInformationBoxNoWait(YContent::FromText(message), this, YString()));
}

void DocumentPluginSettingsWindow(YAudioEffectPluginToAudioPluginAdapter& adapter, YControl& editorRoot,
                                  YDocumentationContext& context)
{
    YTarovineStudiosAudioEffectPlugin* plugin = YTarovineStudiosAudioEffectPlugin::Of(adapter);
    if (!plugin)
        return;
    // The constructor creates the controls without showing them, so the page can be generated
    // without calling Open. As a local, the window is gone when this function returns.
    YPluginSettingsWindow window(*plugin, &editorRoot);
    window.GenerateDoc(context, YString(), -1);
}
