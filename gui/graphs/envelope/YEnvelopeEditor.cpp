/*
 * Connects an envelope graph, its axes, presets and buttons to the caller's envelope. The graph
 * works directly on that envelope and its notifications are passed on as the window's own. Cancel
 * undoes the edits from a backup taken in the constructor, and both directions go through
 * YEnvelopeCopy under the graph's lock.
 */
#include "gui/graphs/envelope/YEnvelopeEditor.h"

#include <memory>

#include "framework/core/YTranslation.h"
#include "gui/control/YCaptionButton.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/envelope/YEnvelopeCopy.h"
#include "gui/graphs/envelope/YEnvelopeEditorControl.h"
#include "gui/widgets/YButton.h"

YEnvelopeEditor::YEnvelopeEditor(const YString& identifier, const YString& title, YEnvelope& envelope)
    : YWindow(nullptr, identifier, title, 0), envelope_(envelope)
{
    SetEnvelopePercentAxes(axisX_, axisY_, &envelope, YEnvelopeEditorControl::kPercentStep);
    graph_.SetData(envelope);
    SetCaptionType(YCaptionType::Normal);
    {
        // The lock is held only inside Take; the assignment to the backup, which may allocate,
        // happens after its release.
        YEnvelopeCopy copy;
        copy.Take(envelope, graph_.GetLock());
        backup_ = copy.Get();
    }
    graph_.GetNotifyEvent().AddHandler(this, &YEnvelopeEditor::OnGraphChanged);
    editor_ = &MakeEnvelopeGraphEditor(*this);
    editor_->AddGraph(graph_, true);
    editor_->SetMinimalSizeValue(YSize{kMinimalGraphSize, kMinimalGraphSize});
    editor_->SetRenderers(&axisX_, &axisY_, nullptr);
    CreateOkCancelButtonBar(buttons_, *this, true);
    buttons_.cancel->GetPressEvent().AddHandler(this, &YEnvelopeEditor::OnCancel);
    presets_.SetOwner(graph_, *this);
    presets_.BuildPresetsButtonBar(*this, 1, false);
    presets_.CreateClipboardButtons(*this);
}

YEnvelopeEditor::~YEnvelopeEditor()
{
    // The editor is a child and outlives the axes and the graph.
    editor_->SetRenderers(nullptr, nullptr, nullptr);
    editor_->RemoveGraph(graph_);
}

void YEnvelopeEditor::OnCancel(const YOnClickParams&)
{
    // Publishing gives away the point records of the copy, so a working copy is used and the
    // backup stays intact. Reading the backup needs no lock, as it belongs to this window alone.
    YEnvelopeCopy copy;
    copy.Take(backup_, nullptr);
    copy.Publish(envelope_, graph_.GetLock());
    editor_->Repaint();
    FireNotify();
}

YCaptionButton& YEnvelopeEditor::AddEnableButton(uint8_t* value, YStdIcon content)
{
    // Without a caller's byte the button works on the window's own, which starts as 1.
    auto button = std::make_unique<YCaptionButton>("Enable", content, true, value ? value : &ownEnabled_);
    button->caption = YTranslate("Enable");
    button->clickEvent.AddHandler(this, &YEnvelopeEditor::OnEnableClick);
    // The pointer is kept before the move empties the unique_ptr; a later call replaces it with
    // the newer button.
    enableButton_ = button.get();
    AddCaptionButton(std::move(button));
    return *enableButton_;
}
