#include <cstdlib>

#include "fuzz/gui/styles/StylePackageFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The font look-ups keep their cache in the user's data folder: a
    // folder of the fuzzer's own, never the real home.
    static char folder[] = "/tmp/style-package-fuzzer-XXXXXX";
    if (mkdtemp(folder))
        setenv("XDG_DATA_HOME", folder, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzStylePackage(data, size);
    return 0;
}
