// Inputs that once broke a value definition or stored value (or show their
// rules), replayed through the fuzz body.
#include <gtest/gtest.h>

#include "fuzz/framework/values/ValueDefinitionFuzzing.h"
#include "tests/support/FuzzReplay.h"

namespace
{
TEST(ValueFuzzReplay, DefinitionsAndStoredValues)
{
    EXPECT_GT(ReplayFuzzInputs("value_definition_fuzzer", FuzzValueDefinitions), 0u);
}
} // namespace
