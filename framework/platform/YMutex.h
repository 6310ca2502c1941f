#pragma once

#include <pthread.h>

#include <cstdint>

#include "framework/core/YSynchronizer.h"

// A recursive system mutex. Construction throws "Could not create mutex
// attributes." or "Could not create mutex." when the system refuses. Any
// thread; only the owner unlocks.
//
// Time-outs: kWaitForever blocks; any other value polls with 1 ms sleeps while
// the remaining time-out is above 0, so 0 or less makes one attempt.
class YMutex final : public YSynchronizer
{
public:
    YMutex();
    ~YMutex();
    YMutex(const YMutex&) = delete;
    YMutex& operator=(const YMutex&) = delete;

    int Lock(int32_t timeout) override;
    void Unlock() override;

private:
    pthread_mutex_t mutex_;
    bool created_ = false;
};
