#pragma once

#include "framework/values/YContent.h"
#include "gui/control/YCaptionButton.h"

class YPresetManagerBase;
class YPresetManagerCaptionButton;

using YPresetsButtonEvent = YEvent<YOnItemParams<YPresetManagerCaptionButton*>>;

// The Presets button of a preset manager's caption-bar buttons: it names
// the current preset. The control whose caption bar holds it owns it; its
// manager only remembers it and forgets it when the destroyed event fires.
// GUI thread only.
class YPresetManagerCaptionButton : public YCaptionButton
{
public:
    // The icon is the content's standard icon (-1 for none), which the
    // caption bar shows.
    YPresetManagerCaptionButton(YPresetManagerBase& manager, const YString& identifier, const YContent& content,
                                YStdIcon contentIcon)
        : YCaptionButton(identifier, contentIcon, false), content_(content), manager_(&manager)
    {
        caption = content.GetText();
    }
    ~YPresetManagerCaptionButton() override
    {
        YOnItemParams<YPresetManagerCaptionButton*> params;
        params.item = this;
        destroyedEvent_.CallHandlers(params);
    }

    YPresetManagerBase& GetManager() const noexcept { return *manager_; }
    // The text and icon shown; the caption bar shows the content's text as
    // the button's caption.
    const YContent& GetContent() const noexcept { return content_; }
    void SetContent(const YContent& content, YStdIcon contentIcon)
    {
        content_ = content;
        icon = contentIcon;
        caption = content.GetText();
    }
    YPresetsButtonEvent& GetDestroyedEvent() noexcept { return destroyedEvent_; }

private:
    YContent content_;
    YPresetManagerBase* manager_;
    YPresetsButtonEvent destroyedEvent_;
};
