#pragma once

#include "framework/core/YEventProcessor.h"

// The process-wide event processor: any thread posts to it, the GUI thread
// drains it. It exists from start-up to the end of the process (see
// YFrameworkStartup.h); null before.
YEventProcessor* GetGlobalEventProcessor() noexcept;

// Start-up and shut-down of the processor (the start-up sequence calls them).
void CreateGlobalEventProcessor();
void DestroyGlobalEventProcessor() noexcept;
