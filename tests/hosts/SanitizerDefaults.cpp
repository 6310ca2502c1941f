// AddressSanitizer defaults of the programs that load plug-in modules.
//
// glibc gives a loaded module's thread-local variables a block from malloc
// when a thread first touches them. GCC 12's sanitizer runtime intercepts
// __tls_get_addr to record that block and takes one that starts 16 bytes into
// a page for a block of glibc 2.19 to 2.24, whose bounds sat in a header just
// before it: it reads them from the allocator's chunk header instead, and at
// exit LeakSanitizer's tracer dies scanning that range ("Tracer caught signal
// 11"). Where the block lands depends on every allocation before it (paths,
// environment, test order), so the exit failed now and then. Without the
// interception nothing is lost: the runtime cannot size a block of this glibc
// and records it as empty anyway.
#include "tests/support/SanitizerBuild.h"

#if Y_ADDRESS_SANITIZER
// Called by the runtime before main; ASAN_OPTIONS still overrides each flag.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif
