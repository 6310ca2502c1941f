/*
 * Exercises the attributes, subitems, iterators and number texts of XML items. Some look-ups have
 * a memory: HasAttribute and HasSubItem store their hit in the item, and GetAttribute and
 * GetSubItem without arguments read it, so the order of these calls matters. Faster paths, such as
 * handling many names in one walk or comparing names by a shortcut, run beside the plain call and
 * must agree with it. The texts of doubles are checked in the same way against a slow reference,
 * over fixed, random and boundary values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "framework/platform/XMLNameCompare.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLItemIterator.h"
#include "tests/framework/platform/XMLTestSupport.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Joins the names in stored order, so a single string shows order, spelling and number of
// attributes at once.
YString AttributeNames(const YXMLItem& item)
{
    YString names;
    for (const YAttribute* attribute : item.Attributes())
        names.Append(attribute->name);
    return names;
}

TEST(YXMLItem, AttributesAreSortedAndNamedCaseBlind)
{
    YXMLItem item("settings");
    item.SetAttribute("b", "1");
    item.SetAttribute("C", "2");
    item.SetAttribute("a", "3");
    // A comparison by character code would put the capital C first; ignoring case it sorts behind
    // b.
    EXPECT_EQ(AttributeNames(item), "abC");

    item.SetAttribute("Gain", "1");
    // Meets the attribute stored as "Gain" and replaces its value. The spelling of the first set
    // stays, as the joined names show further down.
    item.SetAttribute("gain", "2");
    // The name asked for differs from "Gain" in letter case and in the accent on its A, and still
    // finds it. GetAttribute then returns the value of this hit without being given a name.
    ASSERT_TRUE(item.HasAttribute(W(u"GÄIN")));
    EXPECT_EQ(item.GetAttribute(), "2");
    EXPECT_EQ(AttributeNames(item), "abCGain");

    // A missing name has three outcomes: this call returns the given default, HasAttribute returns
    // false, and GetRequiredAttribute throws with the name in its message.
    EXPECT_EQ(item.GetAttributeWithDefault("missing", "dflt"), "dflt");
    SetAttributeInteger(item, "n", -42);
    SetAttributeDouble(item, "d", 0.5);
    EXPECT_EQ(item.GetRequiredAttribute("n"), "-42");
    EXPECT_EQ(item.GetRequiredAttribute("d"), "0.5"); // 12 significant digits
    ExpectYException([&] { item.GetRequiredAttribute("zz"); }, "Could not find required attribute (zz).");

    // A name held twice (AddAttribute adds without looking): a set changes
    // the one a look-up finds.
    YXMLItem twice("x");
    for (const char* name : {"k", "a", "K", "z"})
        twice.AddAttribute(name, "0");
    // With both k and K held, the set must pick the same one as the later look-up, or the new
    // value would stay hidden. The count of 4 shows that nothing was added or merged.
    twice.SetAttribute("k", "set");
    EXPECT_EQ(twice.GetAttributeWithDefault("k", ""), "set");
    EXPECT_EQ(twice.Attributes().Count(), 4);
}

// Names in order set in one walk what SetAttribute sets for each in turn:
// new names among old ones, names met again (any case), a name held twice.
TEST(YXMLItem, SettingNamesInOrderIsSettingEachInTurn)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> held;  // added as they are, so names may repeat
        std::vector<const char*> names; // in order, ignoring case
    };
    const Case cases[] = {
        {"into an empty item", {}, {"a", "b", "c"}},
        {"among old names, before, between and after them", {"b", "d"}, {"a", "c", "d", "e"}},
        {"a name met again in another case", {"m"}, {"a", "M", "m", "z"}},
        {"a name the item holds twice", {"k", "K", "y", "z"}, {"a", "k", "x"}},
        {"names sharing a long prefix",
         {"parameterGain", "parameterMode"},
         {"parameterDepth", "parameterGAIN", "parameterTail"}},
        {"nothing to set", {"a"}, {}},
        {"a new name set again, in another case too", {"b"}, {"a", "A", "c", "C", "c"}},
        {"a name held twice set twice", {"k", "K", "z"}, {"k", "K", "m"}},
    };
    for (const Case& c : cases)
    {
        YXMLItem inOrder("x");
        YXMLItem inTurn("x");
        // Both items start from the same attributes, added in the same order, so a later
        // difference can only come from the way the names were set.
        for (YXMLItem* item : {&inOrder, &inTurn})
            for (const char* name : c.held)
                item->AddAttribute(name, "held");
        std::vector<YString> names;
        std::vector<YString> values;
        // The value is the position in the list, which shows which set came last. For the names a,
        // A, c, C, c the values are 0 to 4, so a must end with 1 and c with 4.
        for (size_t k = 0; k < c.names.size(); ++k)
        {
            names.emplace_back(c.names[k]);
            values.push_back(YString::FromInteger(int64_t(k)));
        }
        // The pointers are taken in a second loop, after names has stopped growing. Growth could
        // move the strings and leave earlier pointers dangling.
        std::vector<const YString*> namePointers;
        for (const YString& name : names)
            namePointers.push_back(&name);
        inOrder.SetAttributesInOrder(namePointers.data(), values.data(), int32_t(names.size()));
        for (size_t k = 0; k < names.size(); ++k)
            inTurn.SetAttribute(names[k], values[k]);
        ASSERT_EQ(inOrder.Attributes().Count(), inTurn.Attributes().Count()) << c.what;
        // Compares position by position, so order, spelling and value must agree, including which
        // of two equal names was changed.
        for (int32_t k = 0; k < inTurn.Attributes().Count(); ++k)
        {
            EXPECT_EQ(inOrder.Attributes()[k]->name, inTurn.Attributes()[k]->name) << c.what << " " << k;
            EXPECT_EQ(inOrder.Attributes()[k]->value, inTurn.Attributes()[k]->value) << c.what << " " << k;
        }
    }
}

// Names in order find in one walk the very attribute that a look-up finds
// for each: names that follow the attributes one by one, gaps, names before,
// between and after them, a name asked twice, a name held twice.
TEST(YXMLItem, FindingNamesInOrderIsFindingEach)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> held;  // added as they are, so names may repeat
        std::vector<const char*> names; // in order, ignoring case
    };
    const Case cases[] = {
        {"an empty item", {}, {"a", "b"}},
        {"no names", {"a"}, {}},
        {"every attribute in turn", {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"gaps of one and of many", {"a", "b", "c", "d", "e", "f", "g", "h"}, {"b", "d", "h"}},
        {"missing names before, between and after", {"b", "d", "f"}, {"a", "b", "c", "d", "e", "f", "g"}},
        {"a name asked twice, in another case too", {"a", "m", "z"}, {"m", "M", "m", "n", "z", "Z"}},
        {"a missing name asked twice after a hit", {"a", "c"}, {"a", "b", "B", "c"}},
        {"a name held twice", {"k", "a", "K", "z"}, {"a", "k", "K", "z"}},
        {"a name held twice at the end", {"a", "z", "Z"}, {"a", "z"}},
        {"a name held five times", {"k", "K", "k", "K", "k"}, {"k", "K"}},
        {"names past the last attribute", {"a"}, {"a", "b", "c"}},
    };
    for (const Case& c : cases)
    {
        YXMLItem item("x");
        // Numbers the held attributes in the order they are added, so that equal names carry
        // different values in a failure message.
        int32_t number = 0;
        for (const char* name : c.held)
            item.AddAttribute(name, YString::FromInteger(number++));
        std::vector<YString> names(c.names.begin(), c.names.end());
        std::vector<const YString*> namePointers;
        for (const YString& name : names)
            namePointers.push_back(&name);
        const YString unset("unset");
        // Every slot starts at the address of a marker string, so a slot the walk forgets to fill
        // cannot pass for a found or missing attribute.
        std::vector<const YString*> found(names.size(), &unset);
        item.FindAttributeValuesInOrder(namePointers.data(), int32_t(names.size()), found.data());
        // Compares addresses, not texts. With k held five times, the walk must give the very
        // attribute that the single look-up chooses, for k as well as for K.
        for (size_t k = 0; k < names.size(); ++k)
            EXPECT_EQ(found[k], item.FindAttributeValue(names[k])) << c.what << " " << k;
    }
}

TEST(YXMLItem, AttributeCacheForgetsMissesAndRemovals)
{
    YXMLItem item("x");
    item.SetAttribute("a", "1");
    ASSERT_TRUE(item.HasAttribute("a"));
    // A miss empties the cache. Without that, GetAttribute would return the value of "a" from the
    // earlier hit to a caller who asked for "b".
    EXPECT_FALSE(item.HasAttribute("b"));
    const char* cacheMessage =
        "There is no attribute in the cache. Previous call to HasAttribute probably did not succeed.";
    ExpectYException([&] { item.GetAttribute(); }, cacheMessage);
    ASSERT_TRUE(item.HasAttribute("a"));
    // The removed attribute is the cached one, so the cache has to be emptied with it; otherwise
    // it would refer to an attribute the item no longer holds.
    item.RemoveAttribute("a");
    ExpectYException([&] { item.GetAttribute(); }, cacheMessage);
    item.RemoveAttribute("absent"); // ignored
}

TEST(YXMLItem, SubItemLookups)
{
    YXMLItem root("root");
    YXMLItem* first = root.AddSubItem("first");
    // One "target" lies below "first" and another directly below the root. The recursive search
    // goes down into "first" before it reaches the root's own, so the deeper one wins.
    YXMLItem* grandchild = first->AddSubItem("target");
    root.AddSubItem("target");
    ASSERT_TRUE(root.HasSubItemRecursive("target"));
    EXPECT_EQ(root.GetSubItem(), grandchild);
    EXPECT_EQ(first->GetSubItem(), grandchild); // the path remembers the hit
    EXPECT_EQ(grandchild->GetParent(), first);

    // The two arguments may be evaluated in either order. Whichever call runs first creates the
    // item, and the other one finds it in spite of the different case.
    EXPECT_EQ(root.GetOrCreateSubItem("new"), root.GetOrCreateSubItem("NEW"));
    // This miss clears the hit left by the recursive search, which is why the next GetSubItem
    // throws.
    EXPECT_FALSE(root.HasSubItem("none"));
    ExpectYException([&] { root.GetSubItem(); },
                     "There is no subitem in the cache. Previous call to HasSubItem probably did not succeed.");
    ExpectYException([&] { root.GetRequiredSubItem("none"); }, "Could not find required subitem (none).");

    // The new item receives the attribute as it is created, so the search that follows finds it.
    // Attribute names ignore case there, but a value of 8 does not match 7.
    YXMLItem* tagged = root.GetOrCreateSubItemWithAttribute("preset", "id", "7");
    EXPECT_EQ(root.FindSubItemWithAttribute("preset", "ID", "7"), tagged);
    EXPECT_EQ(root.FindSubItemWithAttribute("preset", "id", "8"), nullptr);
}

// The look-ups' shortcut on the first letter gives the string comparison's
// very value (not only its sign) in either storage, including accents, a
// sign-widened byte, an empty name and a NUL that ends the comparison.
TEST(YXMLItem, NameComparisonIsTheStringComparison)
{
    const YChar accented[] = {0x00C9, u't', 0x00E9, 0};
    // Taken with lengths 2, 3 and 4 below, this gives "ab" alone, with a trailing NUL, and with a
    // NUL and a further letter.
    const YChar withNul[] = {u'a', u'b', 0, u'c'};
    // The names are chosen to differ at awkward places. The characters [ and _ lie between Z and a
    // in ASCII, so "a[" sorts before "ab" when letters are folded to lower case and behind it when
    // folded to upper case. Names of 7, 8, 9 and 16 characters sit around the edges of eight-byte
    // words.
    const YString names[] = {
        "Name",
        "name",
        "NAME",
        "names",
        "other",
        "",
        "e",
        "ETE",
        "b",
        "\xC9t\xE9",
        "Zeta",
        "alpha",
        "ab",
        YString::CopyText("parameterGain"),
        YString::CopyText("parameterwidening"),
        YString::CopyWideText(accented),
        YString::FromWide(withNul, 4),
        YString::FromChar(0x00C4),
        YString::FromChar(u'a'),
        YString::CopyText("Name"),
        YString::FromWide(withNul, 2),
        YString::FromWide(withNul, 3),
        "ab\xC9",
        "parameterSpectralSaturation",
        YString::CopyText("parameterSpectralSpread"),
        YString::CopyText("PARAMETERSPECTRALSPREAD"),
        "parameterSpectralSpreadZ",
        "parameter12",
        YString::CopyText("parameter7"),
        "a[",
        "A_",
        // Borrowed names that part past a word, in the last (overlapping)
        // word, by letter case only, or at a byte above ASCII.
        "parameterSpectralSpreadY",
        "parameterSpectralSpreaD",
        "PARAMETERSPECTRALSATURATION",
        "parameterSpectral\xC9",
        "parameterSpectral\xC9x",
        "abcdefgh",
        "ABCDEFGHi",
        "abcdefg\xC9",
        "abcdefghijklmnoP",
        "abcdefghijklmnop",
        "ABCDEFGH",
        "abcdEFGH[",
        "abcdEFGH_",
        "Parameter\xC9t\xE9",
        "PARAMETER\xC9T\xC9",
        "\xC9tage_long_name",
        "@[`{abcdefgh",
        "abcdefgZ",
        "abcdefgz",
        "ABCDEFGa",
        "zETA_LONG_NAME",
        "Zeta_long_name",
    };
    // Takes every ordered pair, each name with itself included, because a shortcut may treat its
    // left and right argument differently.
    for (const YString& a : names)
        for (const YString& b : names)
        {
            EXPECT_EQ(CompareXMLNames(a, b), YString::Compare(a, b)) << a.ToStdString() << " / " << b.ToStdString();
            // The equality test is a function of its own, so it is checked apart from the
            // ordering.
            EXPECT_EQ(SameXMLName(a, b), YString::Compare(a, b) == 0) << a.ToStdString() << " / " << b.ToStdString();
        }
}

TEST(YXMLItem, NameTextsShareTheLoadedNamesWhenPlainASCII)
{
    YXMLItem root;
    // Loading comes first, so that the names built afterwards have loaded names to share their
    // bytes with.
    ASSERT_TRUE(LoadBytes(root, R"(<s parameterGain="1" parameterSpectralSaturation="2"/>)"));
    ASSERT_EQ(root.Attributes().Count(), 2);
    // Short and long names alike are the loader's own bytes.
    for (const char* id : {"Gain", "SpectralSaturation"})
    {
        const YString name = XMLNameText("parameter", id);
        // "parameterGain" has 13 characters and is the first attribute;
        // "parameterSpectralSaturation" has 27 and is the second.
        const YAttribute* loaded = root.Attributes()[name.Length() < 20 ? 0 : 1];
        EXPECT_EQ(name, loaded->name);
        // Both are kept, or the process-wide table had room for neither.
        EXPECT_EQ(name.IsBorrowed(), loaded->name.IsBorrowed());
        EXPECT_EQ(name.BorrowedBytes(), loaded->name.BorrowedBytes());
    }
    const YChar accented[] = {u'G', 0x00E4, u'n', 0};
    const YString wide = YString::CopyWideText(accented);
    // Passed with a length of 2, so the NUL counts as part of the suffix.
    const YChar withNul[] = {u'G', 0};
    struct Case
    {
        YString suffix;
        // True is merely a permission, since the name table may be full, and nothing is checked
        // for it. False is binding: such a name must own its text.
        bool mayBeKept;
    };
    const Case cases[] = {
        {YString::CopyText("Width"), true},
        {wide, false},                                            // not plain ASCII
        {"ä", false},                                             // a borrowed byte above ASCII
        {YString::FromWide(withNul, 2), false},                   // a NUL
        {YString::CopyText(std::string(60, 'x').c_str()), false}, // longer than a kept name
    };
    for (const Case& c : cases)
    {
        const YString name = XMLNameText("parameter", c.suffix);
        YString expected("parameter");
        expected.Append(c.suffix);
        // The lengths are compared as well, because Compare stops at a NUL and would take a name
        // that lost its NUL for an equal one.
        EXPECT_EQ(name.Length(), expected.Length());
        EXPECT_EQ(YString::Compare(name, expected), 0) << expected.ToStdString();
        if (!c.mayBeKept)
        {
            EXPECT_FALSE(name.IsBorrowed()) << expected.ToStdString();
        }
    }
}

TEST(YXMLItem, IntegerAttributeTextsAreTheDecimalTexts)
{
    // The values surround the step from one digit to two and the change of sign. The last one,
    // 1099511627776, does not fit in 32 bits.
    for (const int64_t value :
         {int64_t(-10), int64_t(-1), int64_t(0), int64_t(7), int64_t(9), int64_t(10), int64_t(1) << 40})
        EXPECT_EQ(IntegerAttributeText(value), YString::FromInteger(value)) << value;
}

TEST(YXMLItem, RemoveSubItemsKeepsTheOthersInOrder)
{
    YXMLItem root("root");
    // The matches stand at the start, between the kept items and at the end, one of them in upper
    // case, so removal has to cope with indexes that shift as it goes.
    for (const char* name : {"x", "keep1", "X", "keep2", "x"})
        root.AddSubItem(name);
    root.RemoveSubItems("x");
    ASSERT_EQ(root.SubItems().Count(), 2);
    EXPECT_EQ(root.SubItems()[0]->GetName(), "keep1");
    EXPECT_EQ(root.SubItems()[1]->GetName(), "keep2");
    // Deleting an item also takes it out of its parent's list, so the count falls to 1 without a
    // call on the root.
    root.SubItems()[0]->Delete();
    EXPECT_EQ(root.SubItems().Count(), 1);
    root.RemoveAllSubItems();
    EXPECT_EQ(root.SubItems().Count(), 0);
}

TEST(YXMLItem, CountingAndSorting)
{
    YXMLItem root("presets");
    YXMLItem* folder = root.AddSubItem("folder");
    // This preset lies one level deeper, so the counts below are right only if the search goes
    // down into other items.
    folder->AddSubItem("preset")->SetAttribute("name", "Big ROOM");
    root.AddSubItem("preset")->SetAttribute("info", "a big hall");
    root.AddSubItem("preset")->SetAttribute("name", "Small");
    EXPECT_EQ(root.CountSubItemsRecursive("preset"), 3);
    // An item counts when either attribute contains its text, ignoring case: "Big ROOM" matches by
    // name, "a big hall" by info, and "Small" by neither, which gives 2.
    EXPECT_EQ(root.CountSubItemsMatching("preset", "name", "big", "info", "big"), 2);
    // An empty search text matches nothing, although it is formally contained in any string.
    EXPECT_EQ(root.CountSubItemsMatching("preset", "name", "", "info", ""), 0);

    YXMLItem list("list");
    for (const char* key : {"c", "A", "b"})
        list.AddSubItem("e")->SetAttribute("k", key);
    list.SortSubItemsByAttribute("k");
    // With three items, the right first and last place also fix the middle one.
    EXPECT_EQ(list.SubItems()[0]->GetAttributeWithDefault("k", ""), "A");
    EXPECT_EQ(list.SubItems()[2]->GetAttributeWithDefault("k", ""), "c");
}

TEST(YXMLItem, AssignCopiesTheSubtreeAndKeepsTheParent)
{
    YXMLItem source("source");
    source.SetText("text");
    source.SetAttribute("a", "1");
    source.AddSubItem("child")->AddSubItem("grandchild")->SetAttribute("g", "2");

    YXMLItem other("other");
    YXMLItem* target = other.AddSubItem("slot");
    // Assign replaces the content. If this child survived, the target would end up with two
    // subitems where one is expected.
    target->AddSubItem("old");
    target->Assign(source);
    // Name, text, attributes and children come from the source, but the place in the tree does
    // not: the item stays where its parent holds it.
    EXPECT_EQ(target->GetParent(), &other);
    EXPECT_EQ(target->GetName(), "source");
    EXPECT_EQ(target->GetText(), "text");
    ASSERT_EQ(target->SubItems().Count(), 1);
    YXMLItem* copied = target->SubItems()[0]->SubItems()[0];
    EXPECT_EQ(copied->GetAttributeWithDefault("g", ""), "2");
    // Copied items must point to parents within the copy; a pointer back into the source would
    // dangle once the source is gone.
    EXPECT_EQ(copied->GetParent(), target->SubItems()[0]);

    // Assigning a descendant to its ancestor must not read a deleted tree.
    YXMLItem* child = source.SubItems()[0];
    source.Assign(*child);
    EXPECT_EQ(source.GetName(), "child");
    ASSERT_EQ(source.SubItems().Count(), 1);
    EXPECT_EQ(source.SubItems()[0]->GetName(), "grandchild");
}

TEST(YXMLItemIterator, WalksOneName)
{
    YXMLItem root("root");
    YXMLItem* a = root.AddSubItem("Point");
    root.AddSubItem("Other");
    YXMLItem* c = root.AddSubItem("point");
    YXMLItemIterator it(&root, "Point");
    // A new iterator stands before the first match, so there is no current item until Next has
    // returned one.
    EXPECT_THROW(it.GetItem(), YException);
    EXPECT_EQ(it.Next(), a);
    EXPECT_EQ(it.GetItem(), a);
    // "Other" is skipped, and "point" matches "Point" because case is ignored.
    EXPECT_EQ(it.Next(), c);
    // Running past the end leaves the iterator without an item again, so GetItem throws as it did
    // before the first step.
    EXPECT_EQ(it.Next(), nullptr);
    ExpectYException([&] { it.GetItem(); }, "XML item iterator has not been initialized.");

    YXMLItem package("package");
    package.AddSubItem("resourceEq");
    package.AddSubItem("other");
    package.AddSubItem("resourceGeneral");
    package.AddSubItem("res");
    YXMLItemIterator prefixed(&package, "resource");
    int found = 0;
    while (prefixed.NextWithPrefix())
        ++found;
    // "resourceEq" and "resourceGeneral" count. "res" is shorter than the prefix and must not
    // match on the part they share.
    EXPECT_EQ(found, 2);
}

TEST(YXMLItemTreeIterator, DocumentOrder)
{
    YXMLItem root("root");
    YXMLItem* a = root.AddSubItem("A");
    YXMLItem* a1 = a->AddSubItem("A1");
    YXMLItem* b = root.AddSubItem("B");
    YXMLItemTreeIterator it;
    // Init places this iterator on the root itself, so GetItem works at once, unlike with the
    // iterator by name.
    it.Init(&root);
    EXPECT_EQ(it.GetItem(), &root);
    EXPECT_EQ(it.Next(), a);
    EXPECT_EQ(it.Next(), a1);
    // After A1 there is nothing deeper, so the walk climbs back to A and goes on to its sibling.
    // Parents come before their children throughout.
    EXPECT_EQ(it.Next(), b);
    EXPECT_EQ(it.Next(), nullptr);
    EXPECT_THROW(it.GetItem(), YException);
}
} // namespace

// The settings text is what the printed form ("%.Ng" in the C locale, as
// YString::FromDouble gives it) always was, to the character: stored states
// and presets keep their bytes.
TEST(YXMLItemDoubles, SettingsTextIsThePrintedForm)
{
    // The slow reference: it prints with 12 digits and adds one at a time until the text reads
    // back as the same double. For 0.1 the first try is enough, while 0.1 + 0.2 needs 17 digits,
    // as 0.30000000000000004.
    auto printed = [](double value)
    {
        for (int digits = 12; digits < 17; ++digits)
        {
            YString text = YString::FromDouble(value, digits);
            // Values that are not finite leave at the first try. NaN is unequal even to itself, so
            // reading it back could not end the search.
            if (!std::isfinite(value) || YString::ToDouble(text) == value)
                return text;
        }
        // Seventeen significant digits identify any double, so no check is needed here.
        return YString::FromDouble(value, 17);
    };
    // Covers both zeros, the limits of the type and the points where the printed form changes.
    // With 12 digits, 123456789012 is written out but 1e12 becomes 1e+12; at the small end, 1e-4
    // gives 0.0001 and 1e-5 gives 1e-05.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             0.1,
                             2.0 / 3.0,
                             1e-5,
                             1e-4,
                             123456789012.0,
                             1234567890123.0,
                             7.0,
                             -9.0,
                             10.0,
                             -42.0,
                             999999999999.0,
                             -999999999999.0,
                             1e12,
                             -1e12,
                             std::nextafter(1e12, 0.0),
                             std::nextafter(-1e12, 0.0),
                             std::nextafter(2.0, 3.0),
                             0.1 + 0.2,
                             1234567890123456.7,
                             std::nextafter(1e15, 2e15),
                             -std::nextafter(1e16, 2e16),
                             1e-5 / 3.0,
                             1e16,
                             1e21,
                             -1.7976931348623157e308,
                             2.2250738585072014e-308,
                             4.9406564584124654e-324,
                             std::nextafter(1.0, 2.0),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    // Texts are compared, not numbers, so the sign of zero, the exponent's form and NaN all take
    // part.
    for (double value : values)
        EXPECT_EQ(SettingsDoubleText(value).ToStdString(), printed(value).ToStdString()) << value;
    for (int k = 1; k < 2000; ++k) // values from many parameter ranges
    {
        // The exponent runs from about -10.3 to 10.3 with the sign alternating. Dividing by 3
        // makes it likely that more than 12 digits are needed.
        const double value = std::pow(10.0, (k - 1000) / 97.0) * (k % 2 ? 1.0 : -1.0) / 3.0;
        EXPECT_EQ(SettingsDoubleText(value).ToStdString(), printed(value).ToStdString()) << value;
    }
    // Short decimals (most stored values) and arbitrary bit patterns.
    std::mt19937_64 random(110);
    for (int k = 0; k < 20000; ++k)
    {
        // A whole number from -1000000 to 1000000, divided by a power of ten from 1 to 10 to the
        // power of 15.
        const double decimal = double(int64_t(random() % 2000001) - 1000000) / std::pow(10.0, double(random() % 16));
        uint64_t bits = random();
        double pattern = 0.0;
        // Copying the bits is the defined way to read them as a double. Random patterns spread
        // over the whole exponent range and may also be subnormal, infinite or NaN.
        std::memcpy(&pattern, &bits, sizeof pattern);
        for (const double value : {decimal, pattern})
            EXPECT_EQ(SettingsDoubleText(value).ToStdString(), printed(value).ToStdString()) << value;
    }
    // Powers of two and their neighbours, whose lower neighbour is closer
    // than the upper one, across the whole exponent range.
    for (int e = -1074; e <= 1023; ++e)
        for (const double value :
             {std::ldexp(1.0, e), std::nextafter(std::ldexp(1.0, e), 0.0), std::nextafter(std::ldexp(1.0, e), 1e308)})
            EXPECT_EQ(SettingsDoubleText(value).ToStdString(), printed(value).ToStdString()) << value;
}

// Checks against written-out texts, without relying on the reference loop above. A third needs 16
// digits to read back and the logarithm of 50 needs 17, while 0.5 and 0.1 drop their trailing
// zeros. The exponent has at least two digits, so -2.5e-7 ends in e-07.
TEST(YXMLItemDoubles, SettingsTextIsTheShortestThatReadsBack)
{
    // Twelve significant digits where they suffice, more only where needed.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{0.5, "0.5"},
                 {0.1, "0.1"},
                 {1.0 / 3.0, "0.3333333333333333"},
                 {std::log10(50.0), "1.6989700043360187"},
                 {0.12, "0.12"},
                 {-2.5e-7, "-2.5e-07"},
                 {123456789012.0, "123456789012"}};
    for (const auto& c : cases)
    {
        YXMLItem item("x");
        SetAttributeDouble(item, "d", c.value);
        // Read back through the attribute, so the test covers what is stored in the item and not
        // just the conversion.
        const YString text = item.GetAttributeWithDefault("d", YString());
        EXPECT_EQ(text.ToStdString(), c.text);
        // Exact equality is intended: a stored setting must return as the same double, without a
        // tolerance.
        EXPECT_EQ(YString::ToDouble(text), c.value);
    }
}
