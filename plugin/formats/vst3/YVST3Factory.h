#pragma once

#include "sdk/vst3/IPluginFactory.h"

// The module's plug-in factory: the vendor and the one effect class. The
// first call creates it and later calls share it (one reference each, owned
// by the caller); after the host released the last reference the next call
// creates a new one. Null when it cannot be made. Host main thread.
Steinberg::IPluginFactory* GetSolvimbraPluginFactory() noexcept;
