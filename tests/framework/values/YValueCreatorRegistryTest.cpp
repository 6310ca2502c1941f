/*
 * Tests the registry that builds a value object from the type attribute of an XML element. The
 * fixture registers the standard creators in a fresh registry for each test, and its Create helper
 * builds an element, passes it to the registry and returns the new value. The tests then look at
 * the concrete class behind the YValue pointer and at how attributes changed its defaults. The
 * last test works on a bare creator list, without a registry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/YException.h"
#include "framework/core/YGuiEnumNames.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueCreatorRegistry.h"
#include "framework/values/YValueEnum.h"
#include "framework/values/YValueFrequency.h"
#include "framework/values/YValuePitch.h"
#include "framework/values/YValueStepDouble.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// These 16 names and the 14 in kEnumTypes make up the 30 creators the registry is expected to
// hold, so a new type needs an entry here and a higher count in the test.
const char* const kNumberTypes[] = {"int",        "int32",        "int64",
                                    "int16",      "float",        "double",
                                    "stepdouble", "percents",     "signalgeneratorshape",
                                    "frequency",  "frequencylog", "frequencylinear",
                                    "volume",     "panorama",     "pitch",
                                    "timems"};
const char* const kEnumTypes[] = {"stdicon",
                                  "stdbitmap",
                                  "stdcursor",
                                  "stdfont",
                                  "stdcolor",
                                  "horizontalobjectlayout",
                                  "verticalobjectlayout",
                                  "language",
                                  "country",
                                  "threadpriority",
                                  "controltype",
                                  "captiontype",
                                  "modalvalue",
                                  "checkboxstate"};

class YValueCreatorRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterValueCreators(registry); }

    // Returns null when the registry does not know the type, so a test can use this helper for
    // unknown names too.
    std::unique_ptr<YValue> Create(const char* type,
                                   std::initializer_list<std::pair<const char*, const char*>> attributes = {})
    {
        YXMLItem element("value");
        element.SetAttribute("type", type);
        for (const auto& [name, text] : attributes)
            element.SetAttribute(name, text);
        return registry.CreateValueFromXML(element);
    }

    // The reference points into the object that the unique_ptr owns. A test that keeps it must
    // hold the pointer in a variable; passing Create's result directly works only within the same
    // statement.
    template <class T>
    T& As(const std::unique_ptr<YValue>& value)
    {
        auto* typed = dynamic_cast<T*>(value.get());
        EXPECT_NE(typed, nullptr);
        return *typed;
    }

    YValueCreatorRegistry registry;
};

// A creator that only has a name.
class NamedCreator final : public YValueCreator
{
public:
    using YValueCreator::YValueCreator;
    std::unique_ptr<YValue> Create(YXMLItem&) const override { return nullptr; }
};

TEST_F(YValueCreatorRegistryTest, EveryTypeIsRegisteredInItsBucket)
{
    EXPECT_EQ(registry.GetCount(), 30);
    for (const char* type : kNumberTypes)
        EXPECT_NE(Create(type), nullptr) << type;
    for (const char* type : kEnumTypes)
        EXPECT_NE(Create(type), nullptr) << type;

    // A creator must lie in the bucket computed from its own name. Within a bucket the names must
    // rise strictly, which also rules out registering the same name twice.
    for (int b = 0; b < YValueCreatorRegistry::kBucketCount; ++b)
    {
        const YList<YValueCreator>& bucket = registry.GetBucket(b);
        for (int i = 0; i < bucket.Count(); ++i)
        {
            EXPECT_EQ(YValueCreatorRegistry::BucketOf(bucket[i]->GetTypeName()), b);
            if (i > 0)
            {
                EXPECT_LT(YString::Compare(bucket[i - 1]->GetTypeName(), bucket[i]->GetTypeName()), 0);
            }
        }
    }
}

// With no attributes besides the type, everything read here is a default. The value also counts as
// changed straight after creation.
TEST_F(YValueCreatorRegistryTest, DoubleStartsOnItsStartingRange)
{
    auto value = Create("double");
    auto& real = As<YValueDouble>(value);
    EXPECT_EQ(real.GetMin(), 0);
    EXPECT_EQ(real.GetMax(), 100);
    EXPECT_EQ(real.GetValue(), 0);
    EXPECT_DOUBLE_EQ(real.GetInc(), 0.05);
    EXPECT_DOUBLE_EQ(real.GetMaxInc(), 0.5);
    EXPECT_EQ(real.GetFormat(), "{0}");
    EXPECT_EQ(real.GetKeyName(), "value");
    EXPECT_TRUE(real.IsChanged());
}

TEST_F(YValueCreatorRegistryTest, DefinitionShapesTheCreatedValue)
{
    auto integer = Create("int", {{"max", "1000"}, {"id", "Count"}});
    auto& counted = As<YValueInt>(integer);
    EXPECT_EQ(counted.GetMax(), 1000);
    EXPECT_EQ(counted.GetInc(), 1);
    EXPECT_EQ(counted.GetMaxInc(), 10);
    EXPECT_EQ(counted.GetKeyName(), "Count");

    auto logarithmic = Create("frequencylog");
    // The stored number is the power of ten, so the default 2 is shown as 100 Hz.
    EXPECT_EQ(As<YValueFrequencyLog>(logarithmic).GetValue(), 2);
    EXPECT_EQ(logarithmic->GetText(), "100 Hz");

    auto stepped = Create("stepdouble", {{"step", "0.5"}});
    EXPECT_EQ(As<YValueStepDouble>(stepped).GetInverseStep(), 2);
    // The step of 0.5 applies to typed text: 2.3 is 4.6 steps, which rounds to 5 and gives 2.5.
    stepped->SetText("2.3");
    EXPECT_EQ(stepped->ToText(), "2.500000");
    EXPECT_EQ(As<YValueStepDouble>(Create("stepdouble")).GetStep(), 0.01);

    EXPECT_EQ(Create("pitch")->GetText(), "+1.00");
    // A format in the definition replaces the pitch's own one, so the plus sign goes as well.
    EXPECT_EQ(Create("pitch", {{"format", "{0.1}x"}})->GetText(), "1.0x");

    auto frequency = Create("frequency", {{"min", "100"}, {"max", "10000"}, {"value", "1000"}});
    // The scale is logarithmic: 1000 lies halfway between 100 and 10000 in powers of ten, while a
    // linear scale would give about 0.09.
    EXPECT_NEAR(frequency->GetNormalized(), 0.5, 1e-12);
    EXPECT_EQ(As<YValueFrequency>(frequency).GetInc(), 1);
}

TEST_F(YValueCreatorRegistryTest, TypeNamesIgnoreCaseAndUnknownNamesCreateNothing)
{
    auto value = Create("FrequencyLinear");
    EXPECT_NE(dynamic_cast<YValueFrequencyLinear*>(value.get()), nullptr);
    // Both spellings must lead to the very same creator object, as the pointers are compared.
    EXPECT_EQ(registry.Find("STDICON"), registry.Find("stdicon"));
    EXPECT_EQ(Create("decibels"), nullptr);

    // A missing type attribute is an error and throws, unlike an unknown type name, which just
    // gives null.
    YXMLItem untyped("value");
    EXPECT_THROW(registry.CreateValueFromXML(untyped), YException);
}

TEST_F(YValueCreatorRegistryTest, EnumerationsPickTheirItemsByName)
{
    // The value attribute sets the default index along with the current one, and a default
    // attribute on its own sets the current index as well. Letter case does not matter.
    auto on = Create("checkboxstate", {{"value", "on"}});
    EXPECT_EQ(As<YValueEnum<kCheckBoxStateNames>>(on).GetIndex(), 1);
    EXPECT_EQ(As<YValueEnum<kCheckBoxStateNames>>(on).GetDefaultIndex(), 1);

    auto grayed = Create("checkboxstate", {{"default", "GRAYED"}});
    EXPECT_EQ(As<YValueEnum<kCheckBoxStateNames>>(grayed).GetIndex(), 2);
    EXPECT_EQ(As<YValueEnum<kCheckBoxStateNames>>(grayed).GetDefaultIndex(), 2);

    EXPECT_EQ(As<YValueEnum<kStdIconNames>>(Create("stdicon", {{"value", "book"}})).GetIndex(), 144);
    // An empty name is accepted and gives the same item as leaving the attribute out.
    EXPECT_EQ(Create("country", {{"value", ""}})->GetText(), "Default");
    EXPECT_EQ(Create("country")->GetText(), "Default");
    EXPECT_EQ(Create("verticalobjectlayout", {{"value", "center"}})->GetItemContent(1).GetText(), "Center");
    // An enumeration's normalized position is its place along the list, so the middle item gives
    // 0.5, as index 1 does among 0 to 2.
    EXPECT_EQ(Create("horizontalobjectlayout", {{"value", "Center"}})->GetNormalized(), 0.5);
}

// Names go in out of order to show that the list sorts them: "stdfont" lands before the earlier
// "stdicon". A name equal but for case goes ahead of the one already there.
TEST(InsertValueCreator, KeepsNamesInOrderWithEqualNamesFirst)
{
    YList<YValueCreator> bucket;
    InsertValueCreator(bucket, std::make_unique<NamedCreator>("stdicon"));
    InsertValueCreator(bucket, std::make_unique<NamedCreator>("stdfont"));
    InsertValueCreator(bucket, std::make_unique<NamedCreator>("zeta"));
    auto duplicate = std::make_unique<NamedCreator>("STDFONT");
    // The address is taken before the move, which leaves the unique_ptr empty. It identifies the
    // new creator in the list afterwards, where the list owns it.
    const YValueCreator* first = duplicate.get();
    InsertValueCreator(bucket, std::move(duplicate));

    // The checks below index the list, so a wrong count must stop the test here.
    ASSERT_EQ(bucket.Count(), 4);
    EXPECT_EQ(bucket[0], first);
    EXPECT_EQ(bucket[1]->GetTypeName(), "stdfont");
    EXPECT_EQ(bucket[2]->GetTypeName(), "stdicon");
    EXPECT_EQ(bucket[3]->GetTypeName(), "zeta");
}
} // namespace
