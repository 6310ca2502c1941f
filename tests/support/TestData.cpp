/*
 * Picks the fixture folder; an empty variable counts as unset.
 */
#include "tests/support/TestData.h"

#include <cstdlib>

std::string TestDataFolder()
{
    const char* folder = std::getenv("YTEST_DATA_DIR");
    return folder && *folder ? folder : YTEST_DEFAULT_DATA_DIR;
}
