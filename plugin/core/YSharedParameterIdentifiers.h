#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/YStringList.h"

// The identifier texts of a parameter list, shared by every instance whose
// list gives the same texts: a process with many instances of one product
// keeps them once. A shared list is never changed; its texts are read, and
// copied (copies share their blocks with atomic counts), from any thread.
// A list lives while an instance holds it.
//
// Finds a kept list of count texts that matches accepts, or keeps the one
// build makes. Any thread but the audio thread: it allocates and takes a
// short lock (not while matching or building). A build that throws keeps
// nothing and passes the failure on.
std::shared_ptr<const YStringList>
ShareParameterIdentifiers(int32_t count, const std::function<bool(const YStringList&)>& matches,
                          const std::function<std::shared_ptr<const YStringList>()>& build);
