/*
 * Runs an exchange on a worker thread and brings its progress and result back to the thread that
 * ticks the timer. The constructor shows the window, starts the timer and then the thread; Run
 * performs the exchange with a ThreadProgress as its reporter, stores the outcome under lock_ and
 * then raises finished_. OnTimer copies texts and steps to the window, turns the window's cancel
 * flag into cancelled_, and once finished_ is up joins the thread, drops the window and calls the
 * completion. The two threads meet only in the three atomics and the fields under lock_, and the
 * worker never touches the window.
 */
#include "plugin/shell/YPresetExchangeRun.h"

#include <utility>

#include "framework/core/YException.h"
#include "framework/core/YStringFormatter.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/YXMLItem.h"
#include "gui/widgets/YProgressWindow.h"
#include "presets/YPresetExchange.h"

namespace
{
// The window's position is the plain count of Advance calls, so this range has to fit the number
// of steps the exchange reports.
constexpr double kExchangeSteps = 5.0;
} // namespace

// The exchange's reports on the run's thread: texts and steps wait for the
// timer, and a cancel ends the network wait.
class YPresetExchangeRun::ThreadProgress final : public YPresetExchangeProgress
{
public:
    explicit ThreadProgress(YPresetExchangeRun& run) : run_(run) {}

    void SetText(const YString& text) override
    {
        std::lock_guard<std::mutex> guard(run_.lock_);
        run_.text_ = text;
        run_.textChanged_ = true;
    }
    // Relaxed order is enough: the count carries no other data with it, and OnTimer only compares
    // it with the count last shown.
    void Advance() override { run_.advances_.fetch_add(1, std::memory_order_relaxed); }
    void CheckCancelled() override
    {
        // The throw unwinds the exchange up to Run, which turns the message into a failed outcome
        // like that of other errors.
        if (run_.cancelled_.load(std::memory_order_relaxed))
            YThrowTranslated("Processing has been cancelled.");
    }
    void Close() noexcept override {}

private:
    YPresetExchangeRun& run_;
};

YPresetExchangeRun::YPresetExchangeRun(const YString& storePath, const YString& managerName, const YString& address,
                                       bool shareConfirmed, YControl* owner, Completion completion)
    : window_(std::make_unique<YProgressWindow>(
          YContent::FromText(YTranslate("Searching for internet connection for online preset exchange")), owner, true,
          1, YString(), 0.0, kExchangeSteps, 0.0)),
      completion_(std::move(completion))
{
    window_->SetHandlesInput(false); // the host's loop delivers its input, Cancel above all
    window_->RepaintNow();
    YTimer::Start(kTickMilliseconds);
    // std::thread stores its own copies of the arguments, so the caller's strings need not outlive
    // the constructor.
    thread_ = std::thread(&YPresetExchangeRun::Run, this, storePath, managerName, address, shareConfirmed);
}

YPresetExchangeRun::~YPresetExchangeRun()
{
    YTimer::Stop();
    // Set before the join, or the join would wait for the whole exchange. The thread is no longer
    // joinable if OnTimer has already joined it.
    cancelled_.store(true, std::memory_order_relaxed);
    if (thread_.joinable())
        thread_.join();
}

void YPresetExchangeRun::Run(YString storePath, YString managerName, YString address, bool shareConfirmed)
{
    Outcome outcome;
    try
    {
        YPresetExchange::Options options;
        options.confirmUpload = [&outcome, shareConfirmed](const YXMLItem& /*upload*/, int32_t count)
        {
            // Notes the count for the outcome and gives the answer the user gave before the run
            // began, so the thread never has to ask.
            outcome.toShare = count;
            return shareConfirmed;
        };
        ThreadProgress progress(*this);
        const int32_t added =
            YPresetExchange::ExchangePresetsOnline(storePath, managerName, address, progress, options);
        if (added == 0)
            outcome.message = YTranslate("There are no new presets available. Note that presets are managed by our "
                                         "administrators and this is done usually once a week.");
        else
            outcome.message = YStringFormatter(YTranslate("{0} presets have been added.")).ArgInteger(added).GetText();
    }
    catch (const YException& exception)
    {
        // Failures become an outcome here, because an exception that leaves a thread function ends
        // the process.
        outcome.message = exception.GetMessage();
        outcome.failed = true;
    }
    catch (const std::exception&)
    {
        outcome.message = YTranslate("Could not access the preset exchange server.");
        outcome.failed = true;
    }
    {
        std::lock_guard<std::mutex> guard(lock_);
        outcome_ = outcome;
    }
    // The release pairs with the acquire in OnTimer, so the outcome is in place once the flag is
    // seen. Run touches no member after this, and the join there is short.
    finished_.store(true, std::memory_order_release);
}

void YPresetExchangeRun::OnTimer()
{
    if (!window_)
        return;
    // A cancelled tick still goes on to the finished_ check, so the window stays until the thread
    // has really ended.
    if (window_->GetCancelFlag()) // its reports would throw now
        cancelled_.store(true, std::memory_order_relaxed);
    else
    {
        YString text;
        bool textChanged = false;
        {
            std::lock_guard<std::mutex> guard(lock_);
            // Takes the flag and clears it in one step under the lock. Of several texts set
            // between two ticks only the last is shown.
            std::swap(textChanged, textChanged_);
            text = text_;
        }
        if (textChanged)
            window_->SetText(0, YContent::FromText(text));
        const int32_t advances = advances_.load(std::memory_order_relaxed);
        // Steps made between two ticks appear as one jump, for example from 1 straight to 3.
        if (advances != advancesShown_)
        {
            advancesShown_ = advances;
            window_->SetPosition(0, double(advances));
        }
    }
    if (!finished_.load(std::memory_order_acquire))
        return;
    YTimer::Stop();
    thread_.join();
    // Dropped before the completion is called, so IsRunning is already false inside it.
    window_.reset();
    Outcome outcome;
    {
        std::lock_guard<std::mutex> guard(lock_);
        outcome = outcome_;
    }
    // Last: the completion may let this run go.
    const Completion completion = std::move(completion_);
    if (completion)
        completion(outcome);
}
