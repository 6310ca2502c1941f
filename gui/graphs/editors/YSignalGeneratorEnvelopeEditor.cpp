/*
 * Configures the general envelope editor for a signal generator's custom shape. The constructor
 * hands the envelope to the base window, then gives its graph the lock, a menu opener and a preset
 * kind; it adds no behaviour beyond that.
 */
#include "gui/graphs/editors/YSignalGeneratorEnvelopeEditor.h"

#include "framework/core/YTranslation.h"
#include "gui/graphs/editors/YEnvelopeGraphMenu.h"

namespace
{
const char* const kEnvelopeEditorHelp =
    "<name>Signal generator custom shape editor</name> controls the custom shape. You can edit virtual any shape you "
    "can imagine and then blend it with the standard shapes, step sequencer etc.";
} // namespace

YSignalGeneratorEnvelopeEditor::YSignalGeneratorEnvelopeEditor(YEnvelope& customShape, YSynchronizer* lock)
    : YEnvelopeEditor("SignalGenerator_EnvelopeEditor", YTranslate("Edit signal shape"), customShape)
{
    GetGraph().SetLock(lock);
    GetGraph().SetMenuOpener(&OpenEnvelopeGraphMenu);
    SetHelp(YTranslate(kEnvelopeEditorHelp));
    GetPresetManager().SetOwner(GetGraph(), *this, kPresetKindName);
}
