// The presets and clipboard buttons of an owner window's caption bar.
#include "presets/YPresetsButtonBar.h"

#include <memory>

#include "framework/core/YTranslation.h"
#include "gui/control/YControl.h"
#include "gui/control/content/YContentData.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"
#include "presets/YPresetManagerBase.h"
#include "presets/YPresetManagerCaptionButton.h"
#include "presets/YPresetWordList.h"

namespace
{
// Width in pixels that a request of 1 stands for.
constexpr int32_t kDefaultPresetsButtonWidth = 160;

// The constant data AddButton needs for one icon button; the texts are literals, so the pointers
// stay valid for the whole run.
struct ButtonSpec
{
    const char* identifier;
    const char* icon;
    const char* help; // null for none
};

constexpr ButtonSpec kPrevious{"PresetPrevious", "lefttriangle",
                               "<name><img icon=lefttriangle> Left arrow button</name> loads previous preset."};
constexpr ButtonSpec kNext{"PresetNext", "righttriangle",
                           "<name><img icon=righttriangle> Right arrow button</name> loads next preset."};
constexpr ButtonSpec kRandom{"PresetRandom", "randomize",
                             "<name><img icon=randomize> Randomize button</name> loads a random preset."};
constexpr ButtonSpec kSave{"PresetSave", "save", "<name><img icon=save> button</name> replaces the current preset."};
constexpr ButtonSpec kCreate{"PresetCreate", "add", nullptr};
constexpr ButtonSpec kCopy{"Copy", "clipboardcopy",
                           "<name><img icon=clipboardcopy> button</name> copies the settings into the system "
                           "clipboard."};
constexpr ButtonSpec kPaste{"Paste", "clipboardpaste",
                            "<name><img icon=clipboardpaste> button</name> loads the settings from the system "
                            "clipboard."};
// Shares its icon with kRandom but has its own identifier, "Random" against "PresetRandom", so the
// two stay distinct.
constexpr ButtonSpec kRandomizer{"Random", "randomize",
                                 "<name><img icon=randomize> Random button</name> generates random settings using "
                                 "existing presets."};
// Kept outside a ButtonSpec because the Presets button is built by hand in AddPresetsBarButtons,
// not by AddButton.
constexpr const char* kPresetsHelp =
    "<name><img icon=presets /> Presets button</name> displays a window where you can load and manage available "
    "presets. Hold <control>Ctrl</control> to load a random preset instead.";

// A null help leaves the tooltip as it was; kCreate relies on this.
void SetHelp(YCaptionButton& button, const char* help)
{
    if (help)
        button.toolTip = YTranslate(help);
}

// Builds a button from its spec and hands it over to the control. The returned pointer is borrowed
// and may be used only while the control keeps the button.
YCaptionButton* AddButton(YControl& control, const ButtonSpec& spec)
{
    auto button = std::make_unique<YCaptionButton>(spec.identifier, ParseStdIconName(spec.icon), false);
    // Taken before the move, which leaves the unique_ptr null.
    YCaptionButton* added = button.get();
    control.AddCaptionButton(std::move(button));
    SetHelp(*added, spec.help);
    return added;
}
} // namespace

// The order of the calls that add buttons is the order in which the control receives them:
// Presets, Previous, Next, Random, then Save and Create. The returned pointers are borrowed; save
// and create stay null without the word list, so test them before use.
YPresetsBarButtons AddPresetsBarButtons(YPresetManagerBase& manager, YControl& control, int32_t width)
{
    YContent content;
    // Stays -1, meaning no icon, when the button shows a preset's name.
    YStdIcon icon = -1;
    const YString name = manager.GetCurrentPresetName();
    // Both conditions are needed: a bar with a width but no current preset still falls back to the
    // icon and the word "Presets". A negative width shows the name yet keeps the automatic size,
    // since only widths above 0 are applied below.
    if (width != 0 && !name.IsEmpty())
        content = YContent::FromText(name, YContentRecord::kPlainTextFormat);
    else
    {
        icon = ParseStdIconName("presets");
        content = YContent::FromText("Presets");
        YContentData::ForChange(content).SetStdIcon(icon);
    }
    auto presets = std::make_unique<YPresetManagerCaptionButton>(manager, "PresetsButton", content, icon);
    presets->upperCase = false;
    presets->flags &= uint16_t(~YCaptionButton::kBarLook);
    if (width > 0)
    {
        // The automatic size is switched off together with setting a width, so that the number
        // given here is the one that counts: 1 becomes 160, while 240 stays 240.
        presets->flags &= uint16_t(~YCaptionButton::kAutomaticSize);
        presets->size.width = width == 1 ? kDefaultPresetsButtonWidth : width;
    }
    YPresetsBarButtons buttons;
    buttons.presets = presets.get();
    // The manager gets the plain pointer while the button is still owned here; the next line
    // passes the ownership to the control.
    manager.SetPresetsButton(buttons.presets);
    control.AddCaptionButton(std::move(presets));
    SetHelp(*buttons.presets, kPresetsHelp);

    buttons.previous = AddButton(control, kPrevious);
    buttons.next = AddButton(control, kNext);
    // last follows the final button added, Random or Create, so the gap flag below lands on the
    // right one in both cases.
    YCaptionButton* last = buttons.random = AddButton(control, kRandom);
    // Tested once, while the bar is built: a word list that appears later adds no buttons to this
    // bar.
    if (YPresetWordList::Exists())
    {
        buttons.save = AddButton(control, kSave);
        last = buttons.create = AddButton(control, kCreate);
    }
    last->flags |= YCaptionButton::kGapBefore;
    return buttons;
}

// The reference is borrowed from the control. Unlike the other buttons made by AddButton here,
// this one also gets a caption beside its icon.
YCaptionButton& AddRandomizerButton(YControl& control)
{
    YCaptionButton& button = *AddButton(control, kRandomizer);
    button.caption = YTranslate("Random");
    button.flags |= YCaptionButton::kGapBefore;
    return button;
}

void TellWhenNoPresetToChoose(int32_t count, YControl* parent)
{
    // Negative counts are treated like 0 and show the box.
    if (count > 0)
        return;
    const YString text = YTranslate("There are no presets to choose from yet. Save some, or install a preset "
                                    "collection, first.");
    // The box is opened without waiting, so this returns while it is still on screen;
    // KeepUntilAnswered takes over the box, and callers must not expect an answer on return.
    KeepUntilAnswered(
        ShowInformationBoxNoWait(YContent::FromText(text, YContentRecord::kClearedTextFormat), parent, YString()));
}

YClipboardBarButtons AddClipboardBarButtons(YControl& control)
{
    YClipboardBarButtons buttons;
    buttons.copy = AddButton(control, kCopy);
    buttons.paste = AddButton(control, kPaste);
    buttons.paste->flags |= YCaptionButton::kGapBefore;
    return buttons;
}

namespace YPresetQuickMenu
{
// Existing rows are kept and the commands go after them. The ids from 100000 up lie far above
// kMaxPresets (100), so preset rows numbered from 0 to 99 cannot be mistaken for commands; Close
// uses -1, outside both ranges.
void AppendCommandRows(std::vector<YPopupMenuRow>& rows, bool withEditRow)
{
    // Holds rows by reference, which is enough because it is called only within this function.
    const auto row = [&rows](const char* text, const char* icon, int32_t id, const YString& description)
    {
        YPopupMenuRow added{text, ParseStdIconName(icon), id};
        added.description = description;
        rows.push_back(std::move(added));
    };
    row("Add", "add", kAdd, "Creates a new preset using current settings.");
    row("Presets", "presets", kPresets, YTranslate("Displays a full presets window."));
    if (withEditRow)
        row("Edit", "pencil", kEdit, YTranslate("Displays an editor for current settings."));
    row("Close", "close", kClose, YTranslate("Closes this menu."));
}
} // namespace YPresetQuickMenu
