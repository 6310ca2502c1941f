/*
 * Connects an adapter's meter feeds to the views that draw them, and builds or removes the panel
 * those views appear in. The constructor wires the feeds from the kinds table, so samples reach a
 * view through GetView whether or not a panel exists. Gain reports take another path: their
 * buffers are published when the first panel is built and grown by later set-ups. Loaded settings
 * are stored at once but applied by Refresh, with an atomic flag carrying the request to the GUI
 * thread.
 */
#include "plugin/meters/YAdapterMetersBlock.h"

#include <algorithm>

#include "framework/platform/YStoreContext.h"
#include "gui/control/YControl.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YSettingsAccess.h"

namespace
{
// Gain reports of blocks up to this long fit even before set-up says more.
constexpr int32_t kLeastReportLength = 4096;
} // namespace

YAdapterMetersBlock::YAdapterMetersBlock(YAudioPlugin* owner) : owner_(owner)
{
    // Walks the kinds table with the view of the same index. A compound view has its two halves
    // wired to separate feeds; a plain view has one. The feeds keep pointers into views_, so the
    // views must stay where they are for the life of this object.
    ForEachKind(
        [this]<class ViewType>(const YAdapterMeterKind<ViewType>& kind, ViewType& view)
        {
            auto setFeed = [this](const YAdapterMeterPart& part, YMeters::YView& partView)
            {
                if (part.feed != YMeterView::Count)
                    feeds_[size_t(part.feed)].SetView(partView);
            };
            if constexpr (YCompoundMeterView<ViewType>)
            {
                setFeed(kind.parts[0], view.first);
                setFeed(kind.parts[1], view.second);
            }
            else
                setFeed(kind.parts[0], view);
        });
    // The output is always measured, so its pitch can set the time scale.
    block_.SetDetectionAvailable(true);
    SetMaximumBlockSize(kLeastReportLength);
}

YAdapterMetersBlock::~YAdapterMetersBlock()
{
    // Takes the panel down while the block and the views are still alive, as members are destroyed
    // after this body.
    DestroyPanel();
}

// Grows buffers but does not shrink them: a request for 2048 leaves 4096 samples as they are. A
// buffer that does grow is refilled with 1 throughout, so its earlier reports are lost, and its
// data pointer may change.
void YAdapterMetersBlock::SizeGainReports(GainReports& reports, size_t length)
{
    for (std::vector<float>& report : reports)
        if (report.size() < length)
            report.assign(length, 1.0f);
}

void YAdapterMetersBlock::SetMaximumBlockSize(int32_t maximumBlock)
{
    const int32_t length = std::max(maximumBlock, kLeastReportLength);
    // Remembered even when no buffers exist yet, because PrepareGainReports reads it to size them
    // later.
    gainReportLength_.store(length, std::memory_order_relaxed);
    if (GainReports* reports = gainReports_.Get())
        SizeGainReports(*reports, size_t(length));
}

void YAdapterMetersBlock::PrepareGainReports()
{
    // Later panels reuse the buffers of the first one.
    if (gainReports_.IsPublished())
        return;
    // A set-up, which sizes them, holds the editor lock: none meets this half-way.
    YSettingsRead editor(owner_);
    auto reports = std::make_unique<GainReports>();
    SizeGainReports(*reports, size_t(gainReportLength_.load(std::memory_order_relaxed)));
    // Published after sizing, so a thread that gets the pointer finds buffers of full length.
    gainReports_.Publish(std::move(reports));
}

void YAdapterMetersBlock::SetChannelsAndSampleRate(int32_t channels, double sampleRate)
{
    if (owner_)
    {
        // Without an owner the length stays as it was last set. The block gets the same lower
        // limit as the gain reports.
        SetMaximumBlockSize(owner_->GetMaximumBlockSize());
        block_.SetMaximumBlockSize(std::max(owner_->GetMaximumBlockSize(), kLeastReportLength));
    }
    block_.SetChannelsAndSampleRate(channels, sampleRate);
}

void YAdapterMetersBlock::Reset()
{
    block_.Reset();
}

void YAdapterMetersBlock::ResetMeasurement()
{
    block_.RefreshParts();
}

void YAdapterMetersBlock::Refresh()
{
    {
        // A host's save reads these settings under the editor lock, and a
        // host's set-up (a state load's reset) changes the sample rate and
        // channels that applying them reads.
        YSettingsRead editor(owner_);
        block_.ApplyLoadedSettings();
        // The panel test comes first, so without a panel the flag is not consumed and the settings
        // wait for a later Refresh. The exchange clears the flag before applying, so a load that
        // arrives meanwhile sets it again and is picked up next time.
        if (block_.IsPanelCreated() && settingsToApply_.exchange(false, std::memory_order_acq_rel))
            block_.ApplySettings();
    }
    // A hidden panel (a closed tab, a zero-sized host) is not fed.
    if (block_.IsPanelCreated())
        if (const YControl* host = block_.GetHost())
            block_.SetHostShown(host->IsShown());
    block_.ProcessUpdate();
}

void YAdapterMetersBlock::Feed(const float* const* channels, int32_t count)
{
    // Detection listens to the first channel alone.
    if (channels && channels[0])
        block_.ProcessDetection(channels[0], count);
}

YMeterFeed* YAdapterMetersBlock::GetView(YMeterView view) noexcept
{
    const size_t index = size_t(view);
    // A feed that no view was wired to is reported as null, so ViewFeed can use its view pointer
    // without a test.
    if (index >= feeds_.size() || !feeds_[index].HasView())
        return nullptr;
    return &feeds_[index];
}

float* YAdapterMetersBlock::GetGainReportBuffer(int32_t channel) noexcept
{
    GainReports* reports = gainReports_.Get();
    if (!reports || channel < 0 || channel >= YMeters::kMaxShownChannels)
        return nullptr;
    return (*reports)[size_t(channel)].data();
}

int32_t YAdapterMetersBlock::GetGainReportLength() const noexcept
{
    const GainReports* reports = gainReports_.Get();
    return reports ? int32_t(reports->front().size()) : 0;
}

void YAdapterMetersBlock::StoreSettings(const YStoreContext& context)
{
    block_.Store(context);
    // Raised after the values are stored, so that the GUI thread does not apply settings that are
    // still being read.
    if (context.IsLoading())
        settingsToApply_ = true;
}

template <class ViewType>
void YAdapterMetersBlock::Attach(ViewType& view, const YAdapterMeterKind<ViewType>& kind)
{
    auto text = [](const char* name) { return name ? YString(name) : YString(); };
    if constexpr (YCompoundMeterView<ViewType>)
        view.CreatePartsAndAttach(block_, kind.parts[0].name, kind.parts[1].name, text(kind.parts[0].longName),
                                  text(kind.parts[1].longName));
    else
    {
        view.CreateParts(kind.parts[0].name, text(kind.parts[0].longName));
        view.AttachToMeters(block_);
    }
    view.SetGroupPath(kind.groupPath);
}

void YAdapterMetersBlock::BuildPanel(YControl& host, YSynchronizer* processingLock, const Selection& selection)
{
    // A panel may still be standing from an earlier call; its views have to let go of their parts
    // before new ones are made.
    DestroyPanel();
    PrepareGainReports();
    block_.SetProcessingSynchronizer(processingLock);
    block_.CreatePanel(host, YSide::Left);
    SetScreenHosts(&host, &host);
    // The ranges and defaults are set before the views are attached below, and the range just for
    // a gain view that will be shown.
    if (selection.IsShown(YMeterKind::Gain))
        View<YMeterKind::Gain>().SetRange(selection.gainLow, selection.gainHigh);
    View<YMeterKind::StereoWidth>().SetPrefilteringByDefault(selection.widthPrefiltering);
    // Attaches in table order, which makes the order of YMeterKind the order of the panel. Kinds
    // left out keep their feeds but get no parts.
    ForEachKind(
        [this, &selection]<class ViewType>(const YAdapterMeterKind<ViewType>& kind, ViewType& view)
        {
            if (selection.IsShown(kind.kind))
                Attach(view, kind);
        });
    AppendHelp(host, selection);
    block_.FinishPanel();
}

void YAdapterMetersBlock::AppendHelp(YControl& host, const Selection& selection)
{
    // Starts from the host's own text and puts a paragraph break before an addition only if there
    // is text already. The host is written to only when something was added.
    YString help = host.GetHelp();
    bool appended = false;
    std::apply(
        [&](const auto&... kind)
        {
            auto append = [&](const auto& shown)
            {
                if (!shown.help || !selection.IsShown(shown.kind))
                    return;
                if (!help.IsEmpty())
                    help.AppendText("<p><p>");
                help.Append(shown.help());
                appended = true;
            };
            (append(kind), ...);
        },
        kAdapterMeterKinds);
    if (appended)
        host.SetHelp(help);
}

bool YAdapterMetersBlock::IsPanelShown() const noexcept
{
    const YControl* host = block_.GetHost();
    return block_.IsPanelCreated() && host && host->IsShown();
}

void YAdapterMetersBlock::SetScreenHosts(YControl* editScreen, YControl* easyScreen) noexcept
{
    editScreenHost_ = editScreen;
    easyScreenHost_ = easyScreen;
}

void YAdapterMetersBlock::ShowInEditMode(bool editMode)
{
    // The links may be empty, in which case the block is left without a host and HasPanel answers
    // false.
    block_.SetHost(editMode ? editScreenHost_.Get() : easyScreenHost_.Get());
}

void YAdapterMetersBlock::DestroyPanel()
{
    block_.DestroyPanel();
    // The views outlive the panel, so they must forget the parts that belonged to it.
    std::apply([](auto&... view) { (view.Detach(), ...); }, views_);
}
