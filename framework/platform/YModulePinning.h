#pragma once

// Keeps the shared library that holds this code mapped until the process
// ends, as if it were never unloaded. A thread the library starts and cannot
// join (one that waits in the system's resolver) may still run in its code
// after the host unloads the plug-in; pinned, that code stays in place. The
// first call pins; later calls do nothing. Linked into a program, it does
// nothing. Any thread.
void PinThisModule() noexcept;
