/*
 * Builds the editor's row of buttons, one for each multiparameter the adapter reports, and ties
 * the settings windows to the life of that row. A press passes the button's index to
 * OpenMultiParameterEditor, and the row's destructor discards the windows. The row keeps a
 * reference to the adapter, so the adapter has to outlive it.
 */
#include "plugin/editors/YMultiParameterButtons.h"

#include "framework/core/YTranslation.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/editors/YMultiParameterEditorOpener.h"

namespace
{
class MultiParameterButtonRow final : public YContainer
{
public:
    MultiParameterButtonRow(YControl* parent, YAudioEffectPluginToAudioPluginAdapter& adapter)
        : YContainer(parent, "MultiParameters"), adapter_(adapter)
    {
        auto& row = MakeLayout<YLayoutHorizontal>();
        for (int32_t i = 0; i < adapter_.GetMultiParameterCount(); ++i)
        {
            YString caption = adapter_.GetMultiParameter(i).GetName();
            // The number shown counts from 1: an unnamed multiparameter at index 0 reads
            // "Multiparameter 1", in translation where there is one.
            if (caption.IsEmpty())
            {
                caption = YTranslate("Multiparameter ");
                caption.Append(YString::FromInteger(i + 1));
            }
            YString identifier("MultiParameter");
            identifier.Append(YString::FromInteger(i + 1));
            auto& button = Make<YButton>(identifier, YContent::FromText(caption));
            // The index is captured by value, since the loop variable is gone when the button is
            // pressed.
            button.GetPressEvent().AddHandler(this, [this, i](const YOnClickParams& /*params*/)
                                              { OpenMultiParameterEditor(adapter_, i, true); });
            // The editor's first focus stays where it was without these buttons.
            button.EditFlags().tabStop = false;
            row.Add(button);
        }
    }
    ~MultiParameterButtonRow() override { DiscardMultiParameterEditors(adapter_); }

private:
    YAudioEffectPluginToAudioPluginAdapter& adapter_;
};
} // namespace

YControl* BuildMultiParameterButtons(YControl& parent, YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    if (adapter.GetMultiParameterCount() == 0)
        return nullptr;
    return &parent.Make<MultiParameterButtonRow>(adapter);
}
