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
#include "gui/widgets/YProgressWindow.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/core/YPluginConfiguration.h"
#include "plugin/presets/YMainPresetManager.h"
#include "presets/YPresetExchange.h"
#include "presets/YPresetManagerBase.h"

namespace
{
constexpr double kExchangeSteps = 5.0;

// The exchange's progress in a cancellable window over the settings window.
class SettingsExchangeProgress final : public YPresetExchangeProgress
{
public:
    explicit SettingsExchangeProgress(YControl* owner)
        : window_(std::make_unique<YProgressWindow>(
              YContent::FromText(YTranslate("Searching for internet connection for online preset exchange")), owner,
              true, 1, YString(), 0.0, kExchangeSteps, 0.0))
    {
        window_->RepaintNow();
    }
    void SetText(const YString& text) override
    {
        if (window_)
            window_->SetText(0, YContent::FromText(text));
    }
    void Advance() override
    {
        if (window_)
            window_->SetProgress(0, 1.0);
    }
    void CheckCancelled() override
    {
        if (window_)
            window_->CheckCancelled();
    }
    void WhileWaiting() override
    {
        // Handles the window's input (its Cancel button) and checks for a cancel.
        if (window_)
            window_->UpdateProgress();
    }
    void Close() noexcept override { window_.reset(); }

private:
    std::unique_ptr<YProgressWindow> window_;
};

YString ExchangeServerAddress()
{
    YXMLItem configuration;
    LoadPluginConfiguration(configuration);
    return configuration.GetAttributeWithDefault(YPluginSettingsWindow::kExchangeServer, "");
}

// The presets the exchange works on; none for a plug-in without them.
YPresetManagerBase* MainPresetsOf(YTarovineStudiosAudioEffectPlugin& plugin)
{
    auto* main = dynamic_cast<YMainPresetManager*>(&plugin.GetMainPresets());
    return main ? &main->GetPresets() : nullptr;
}

bool IsExchangeSwitchedOn()
{
    return ReadPluginConfigurationInteger(YPluginSettingsWindow::kExchangeSwitch).value_or(0) != 0;
}
} // namespace

YPluginSettingsWindow::YPluginSettingsWindow(YTarovineStudiosAudioEffectPlugin& plugin, YControl* owner)
    : YWindow(owner, "PluginSettings", YTranslate("Settings"), 1), plugin_(plugin)
{
    if (YModule* module = GetModuleInstance())
        SetHelp(module->LoadDocumentation("F_PluginSettings"));
    YLayout& column = MakeLayout<YLayoutVertical>();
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
    WritePluginConfigurationInteger(kExchangeSwitch, on ? 1 : 0);
    if (YPresetManagerBase* presets = MainPresetsOf(plugin_))
        presets->SetExchangeEndpoint(on ? ExchangeServerAddress() : YString());
}

YPluginSettingsWindow::ExchangeOutcome YPluginSettingsWindow::Exchange(bool shareConfirmed)
{
    ExchangeOutcome outcome;
    if (!IsExchangeSwitchedOn())
    {
        outcome.message = YTranslate("The online preset exchange is switched off.");
        outcome.failed = true;
        return outcome;
    }
    try
    {
        const YString address = ExchangeServerAddress();
        YPresetExchange::CheckServerAddress(address);
        YPresetManagerBase* presets = MainPresetsOf(plugin_);
        if (!presets)
        {
            outcome.message = YTranslate("There are no presets to exchange.");
            outcome.failed = true;
            return outcome;
        }
        YPresetExchange::Options options;
        options.confirmUpload = [&outcome, shareConfirmed](const YXMLItem& /*upload*/, int32_t count)
        {
            outcome.toShare = count;
            return shareConfirmed;
        };
        SettingsExchangeProgress progress(this);
        const int32_t added = YPresetExchange::ExchangePresetsOnline(presets->GetPresetsXmlUserPath(),
                                                                     presets->GetName(), address, progress, options);
        if (added == 0)
            outcome.message = YTranslate("There are no new presets available. Note that presets are managed by our "
                                         "administrators and this is done usually once a week.");
        else
            outcome.message = YStringFormatter(YTranslate("{0} presets have been added.")).ArgInteger(added).GetText();
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException& exception)
    {
        outcome.message = exception.GetMessage();
        outcome.failed = true;
    }
    return outcome;
}

void YPluginSettingsWindow::OnExchangeSwitched(const YOnNotifyParams& /*params*/)
{
    ToggleOnlinePresetExchange(exchangeSwitch_->GetState() != 0);
}

void YPluginSettingsWindow::OnExchangeNow(const YOnClickParams& /*params*/)
{
    // The presets of the server come at once; the user's own go only after a Yes.
    const ExchangeOutcome received = Exchange(false);
    if (received.failed || received.toShare <= 0)
    {
        KeepUntilAnswered(ShowInformationBoxNoWait(YContent::FromText(received.message), this, YString()));
        return;
    }
    const YString question = YStringFormatter(YTranslate("Share {0} of your presets with the other users?"))
                                 .ArgInteger(received.toShare)
                                 .GetText();
    questions_.Add(AskQuestionNoWait(YContent::FromText(question), this, false, YString(),
                                     [this, told = received.message](bool yes)
                                     {
                                         YString shown = told;
                                         if (yes)
                                             if (const ExchangeOutcome shared = Exchange(true); shared.failed)
                                                 shown = shared.message;
                                         KeepUntilAnswered(
                                             ShowInformationBoxNoWait(YContent::FromText(shown), this, YString()));
                                     }));
}

void DocumentPluginSettingsWindow(YAudioEffectPluginToAudioPluginAdapter& adapter, YControl& editorRoot,
                                  YDocumentationContext& context)
{
    auto* plugin = dynamic_cast<YTarovineStudiosAudioEffectPlugin*>(&adapter);
    if (!plugin)
        return;
    YPluginSettingsWindow window(*plugin, &editorRoot);
    window.GenerateDoc(context, YString(), -1);
}
