#pragma once

#include <string>

// The folder of the test fixtures (tests/data): $YTEST_DATA_DIR when set
// (ctest sets it), else the source tree's folder the program was built from,
// so a test program run by hand finds its data from any working folder.
std::string TestDataFolder();
