#pragma once

#include <atomic>

#include "framework/platform/YSemaphore.h"

// The hand-over to a signal-generator editor's spectrum worker: after every
// render the generator fills its analysis spectrum (unless the worker has not
// taken the previous one), sets the pending flag and signals the semaphore
// once. The worker thread waits on the semaphore and takes the spectrum with
// YSignalGenerator::TakeAnalysisSpectrum. The editor owns the worker and
// detaches it from the generator before destroying it.
struct YSignalAnalysisWorker
{
    std::atomic<bool> pending{false};
    YSemaphore semaphore{1, 0};
};
