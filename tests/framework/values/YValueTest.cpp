/*
 * Checks how a numeric value is tied to its storage and what it passes to the outside. The first
 * tests build a value on its own slot, on a caller's variable or on an empty link, and look at
 * where reads and writes land. The later ones follow the text callback and the ownership of its
 * context, the content made for display, and the key under which a setting is saved. CallbackLog
 * keeps its record in static members shared by the tests, so the counter is reset before calls are
 * counted.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueNumber.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Counts its deletions, to see who deletes a callback context.
struct CountingContext : YObject
{
    explicit CountingContext(int& deletions) : deletions(deletions) {}
    ~CountingContext() override { ++deletions; }
    // Held by reference, so the counter must outlive the context: the destructor still writes to
    // it.
    int& deletions;
};

// Records what the value's text callback receives; parses nothing.
struct CallbackLog
{
    static inline int calls = 0;
    static inline YString lastText;

    static YString& Callback(YString& result, YValue&, const YString& text)
    {
        ++calls;
        lastText = text;
        result = "shown by callback";
        return result;
    }
};

TEST(YValueLink, InitialValueLivesInTheOwnSlot)
{
    YValueDouble value(YValueLink<double>::Initial(5.0), 0.0, 10.0);
    EXPECT_EQ(value.GetValue(), 5.0);
    EXPECT_TRUE(value.IsChanged());
    // A quarter of the range 0 to 10 is 2.5, and it arrives in the slot that GetTarget points to.
    EXPECT_TRUE(value.SetNormalized(0.25));
    EXPECT_EQ(*value.GetTarget(), 2.5);
}

TEST(YValueLink, OutsideVariableIsReadAndWrittenInPlace)
{
    double variable = 3.0;
    YValueDouble value(YValueLink<double>::Over(variable), 0.0, 10.0);
    EXPECT_EQ(value.GetTarget(), &variable);
    value.Step(10); // 10 steps of 0.005
    EXPECT_DOUBLE_EQ(variable, 3.05);
    // The value needs no notice of this write, because the text is made from the variable at the
    // time of the call.
    variable = 7.0;
    EXPECT_EQ(value.GetText(), "7.0000");
}

TEST(YValueLink, EmptyLinkStartsAtZeroAndUnchanged)
{
    YValueDouble value(YValueLink<double>::Empty(), -1.0, 1.0);
    EXPECT_EQ(value.GetValue(), 0.0);
    EXPECT_FALSE(value.IsChanged());
}

TEST(YValue, SetDefaultMarksChangedEvenWhenEqual)
{
    YValueDouble value(YValueLink<double>::Empty(), 0.0, 1.0);
    // The number is already 0.0, so the call reports no change, yet the changed flag goes up.
    EXPECT_FALSE(value.SetDefault());
    EXPECT_TRUE(value.IsChanged());
}

TEST(YValue, TextCallbackShowsAndAlwaysAcceptsThenValidates)
{
    double variable = 0.5;
    YValueDouble value(YValueLink<double>::Over(variable), 0.0, 1.0);
    value.SetTextCallback(&CallbackLog::Callback);

    CallbackLog::calls = 0;
    EXPECT_EQ(value.GetText(), "shown by callback");
    // Showing hands the callback an empty text, while SetText below hands it the typed one.
    EXPECT_TRUE(CallbackLog::lastText.IsEmpty());
    EXPECT_EQ(value.GetContent().GetText(), "shown by callback");

    variable = 7.0; // out of range behind the value's back
    // The callback leaves the number alone and the text still counts as accepted. The validation
    // that follows pulls 7.0 down to the maximum 1.0.
    EXPECT_TRUE(value.SetText("cannot be parsed"));
    EXPECT_EQ(CallbackLog::lastText, "cannot be parsed");
    EXPECT_EQ(variable, 1.0);
    // One call each from GetText, GetContent and SetText.
    EXPECT_EQ(CallbackLog::calls, 3);
}

TEST(YValue, OwnedContextIsDeletedOnReplacementAndDestruction)
{
    int firstDeleted = 0, secondDeleted = 0, borrowedDeleted = 0;
    // Declared outside the inner block so that it outlives the value, which must not delete it.
    CountingContext borrowed(borrowedDeleted);
    {
        YValueDouble value(YValueLink<double>::Initial(0.0), 0.0, 1.0);
        auto owned = std::make_unique<CountingContext>(firstDeleted);
        CountingContext* first = owned.get();
        value.SetTextCallback(&CallbackLog::Callback, std::move(owned));
        // The raw pointer is the context the value already owns. Deleting the old context without
        // comparing the two would leave the value with a dangling pointer.
        value.SetTextCallback(&CallbackLog::Callback, first); // same one again
        EXPECT_EQ(firstDeleted, 0);
        value.SetTextCallback(&CallbackLog::Callback, std::make_unique<CountingContext>(secondDeleted));
        EXPECT_EQ(firstDeleted, 1);
        value.SetTextCallback(&CallbackLog::Callback, &borrowed);
        EXPECT_EQ(secondDeleted, 1);
        EXPECT_EQ(value.GetCallbackContext(), &borrowed);
    }
    // Read again after the value is gone: a second deletion of a replaced context would show here
    // as 2.
    EXPECT_EQ(firstDeleted, 1);
    EXPECT_EQ(secondDeleted, 1);
    EXPECT_EQ(borrowedDeleted, 0);
}

TEST(YValue, ItemsOfAValueWithoutItemsUsePositionZero)
{
    YValueDouble value(YValueLink<double>::Initial(7.0), 2.0, 10.0);
    EXPECT_EQ(value.GetItemContent(0).GetText(), "2.0000");
    // Index 5 gives the same content as index 0, the minimum 2.0, and setting index 3 below moves
    // 7.0 to that minimum too.
    EXPECT_EQ(value.GetItemContent(5).GetText(), "2.0000");
    EXPECT_TRUE(value.SetItemIndex(3));
    EXPECT_EQ(value.GetValue(), 2.0);
}

TEST(YValue, ContentIsAPlainTextContent)
{
    YValueDouble value(YValueLink<double>::Initial(0.25), 0.0, 1.0);
    const YContent content = value.GetContent();
    const YContentRecord* data = content.GetData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->flags, YContentRecord::kTextFlag);
    EXPECT_EQ(data->text, "0.2500");
    EXPECT_EQ(data->textFlags, 24);
}

TEST(YValue, DefinitionIdBecomesTheKeyName)
{
    YValueDouble value(YValueLink<double>::Initial(0.25), 0.0, 1.0);
    EXPECT_EQ(value.GetKeyName(), "value");
    YXMLItem element("value");
    element.SetAttribute("id", "Gain");
    value.LoadDefinition(element);
    EXPECT_EQ(value.GetKeyName(), "Gain");

    YXMLItem settings("settings");
    value.SaveToXML(settings);
    EXPECT_TRUE(settings.HasAttribute("Gain"));
}

TEST(YStorable, BareStorableStoresAnEmptyText)
{
    YStorable storable;
    YXMLItem item("item");
    EXPECT_TRUE(storable.SaveToXML(item));
    // The fallback "missing" tells an attribute stored as empty text from one that was not stored.
    EXPECT_EQ(item.GetAttributeWithDefault("value", "missing"), "");
    EXPECT_FALSE(storable.SetDefault());
    storable.LoadFromXML(item); // nothing to load into; must not fail
}
} // namespace
