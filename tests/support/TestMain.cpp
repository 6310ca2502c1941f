// Shared main of the test programs.
#include <clocale>
#include <gtest/gtest.h>

#include "tests/support/LockWatch.h"

int main(int argc, char** argv)
{
    // Hosts may run us under a decimal-comma locale; every number text of the
    // framework must come out the same, so the whole suite runs under one
    // when the machine has it.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        std::setlocale(LC_ALL, "C.UTF-8");
    LockWatch::Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
