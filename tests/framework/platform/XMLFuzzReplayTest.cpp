// Inputs that once broke the XML loaders (or guard their limits), replayed
// through the fuzz body.
#include <gtest/gtest.h>

#include "fuzz/framework/platform/XMLBinaryDataFuzzing.h"
#include "fuzz/framework/platform/XMLParserFuzzing.h"
#include "tests/support/FuzzReplay.h"

namespace
{
TEST(XMLFuzzReplay, XMLParser)
{
    EXPECT_GT(ReplayFuzzInputs("xml_parser_fuzzer", FuzzXMLParser), 0u);
}

TEST(XMLFuzzReplay, XMLBinaryData)
{
    EXPECT_GT(ReplayFuzzInputs("xml_binary_data_fuzzer", FuzzXMLBinaryData), 0u);
}
} // namespace
