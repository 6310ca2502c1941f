#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "framework/core/YGuiEnumNames.h"
#include "framework/core/YLocaleNames.h"
#include "framework/values/YValueEnum.h"
#include "framework/values/YValueFrequency.h"
#include "framework/values/YValuePitch.h"
#include "framework/values/YValueSignalGeneratorShape.h"
#include "framework/values/YValueStepDouble.h"
#include "framework/values/YValueUnitKinds.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutCorner.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutOccupyBorder.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/layout/YLayoutSwitch.h"
#include "gui/control/xml/YXmlCreators.h"
#include "tests/gui/control/xml/XmlTestSupport.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using Loader = YControl::YXmlLoader;

class LoaderProbe : public YControl
{
public:
    using YControl::YControl;
};

void LoaderProbeRows(Loader& loader)
{
    RegisterXmlControl<LoaderProbe>(loader, "probe");
}

void LateRows(Loader& loader)
{
    RegisterXmlControl<LoaderProbe>(loader, "late");
}

// A creator that only has a name.
class NamedCreator final : public Loader::Creator
{
public:
    using Creator::Creator;
    void Create(YControl&, YXMLItem&, bool) const override {}
};

TEST(YXmlLoader, FillsOnItsFirstLookUpWithLayoutsRowSetsAndValueTypes)
{
    struct Case
    {
        Loader::RowSet rows;
        int32_t elements;
    };
    // The layouts alone, then with one row set added before the first look-up.
    for (const Case& c : {Case{nullptr, 10}, Case{&LoaderProbeRows, 11}})
    {
        Loader loader;
        loader.AddRowSet(c.rows);
        EXPECT_FALSE(loader.IsFilled());
        EXPECT_EQ(loader.GetElementCount(), 0);
        EXPECT_EQ(loader.GetValueCount(), 0);

        EXPECT_NE(loader.FindXmlCreator("vertical"), nullptr);
        EXPECT_TRUE(loader.IsFilled());
        EXPECT_EQ(loader.GetElementCount(), c.elements);
        EXPECT_EQ(loader.GetValueCount(), 30);

        // A set added again is ignored; one added after the fill registers at once.
        loader.AddRowSet(c.rows);
        loader.RegisterXmlCreators();
        EXPECT_EQ(loader.GetElementCount(), c.elements);
        loader.AddRowSet(&LateRows);
        EXPECT_EQ(loader.GetElementCount(), c.elements + 1);
        EXPECT_NE(loader.FindXmlCreator("late"), nullptr);
    }
}

TEST(YXmlLoader, ElementNamesMatchIgnoringLetterCaseOnly)
{
    Loader loader;
    const Loader::Creator* grid = loader.FindXmlCreator("grid");
    ASSERT_NE(grid, nullptr);
    for (const char* name : {"GRID", "Grid", "gRiD"})
        EXPECT_EQ(loader.FindXmlCreator(name), grid) << name;
    EXPECT_NE(loader.FindXmlCreator("OccupyBorder"), nullptr);
    for (const char* name : {"grids", "gri", " grid", "grid ", "", "value", "knob"})
        EXPECT_EQ(loader.FindXmlCreator(name), nullptr) << name;
}

TEST(YXmlLoader, BucketsKeepTheirNamesSortedByHash)
{
    Loader loader;
    loader.AddRowSet(&LoaderProbeRows);
    loader.RegisterXmlCreators();
    int32_t total = 0;
    for (int32_t b = 0; b < Loader::kElementBucketCount; ++b)
    {
        const YList<Loader::Creator>& bucket = loader.GetElementBucket(b);
        total += bucket.Count();
        for (int32_t i = 0; i < bucket.Count(); ++i)
        {
            EXPECT_EQ(Loader::BucketOf(bucket[i]->GetName()), b);
            if (i > 0)
            {
                EXPECT_LT(YString::Compare(bucket[i - 1]->GetName(), bucket[i]->GetName()), 0);
            }
        }
    }
    EXPECT_EQ(total, loader.GetElementCount());
}

TEST(YXmlLoader, InsertionPutsEqualNamesFirst)
{
    YList<Loader::Creator> bucket;
    InsertXmlCreator(bucket, std::make_unique<NamedCreator>("top"));
    InsertXmlCreator(bucket, std::make_unique<NamedCreator>("grid"));
    InsertXmlCreator(bucket, std::make_unique<NamedCreator>("zoomer"));
    auto duplicate = std::make_unique<NamedCreator>("TOP");
    const Loader::Creator* first = duplicate.get();
    InsertXmlCreator(bucket, std::move(duplicate));
    ASSERT_EQ(bucket.Count(), 4);
    EXPECT_EQ(bucket[0]->GetName(), "grid");
    EXPECT_EQ(bucket[1], first);
    EXPECT_EQ(bucket[2]->GetName(), "top");
    EXPECT_EQ(bucket[3]->GetName(), "zoomer");
}

TEST(YXmlLoader, LayoutElementsBuildTheirLayoutsWithTheirDefaults)
{
    struct Case
    {
        const char* element;
        std::function<bool(YLayout*)> check;
    };
    const auto side = [](YSide s) { return [s](YLayout* l) { return static_cast<YLayoutSide*>(l)->GetSide() == s; }; };
    const Case cases[] = {
        {"grid",
         [](YLayout* l)
         {
             auto* grid = dynamic_cast<YLayoutGrid*>(l);
             return grid && grid->GetColumns() == 1 && grid->GetRowCount() == 0;
         }},
        {"top", [&](YLayout* l) { return dynamic_cast<YLayoutTop*>(l) && side(YSide::Top)(l); }},
        {"left", [&](YLayout* l) { return dynamic_cast<YLayoutLeft*>(l) && side(YSide::Left)(l); }},
        {"right", [&](YLayout* l) { return dynamic_cast<YLayoutRight*>(l) && side(YSide::Right)(l); }},
        {"bottom", [&](YLayout* l) { return dynamic_cast<YLayoutBottom*>(l) && side(YSide::Bottom)(l); }},
        {"corner", [](YLayout* l) { return dynamic_cast<YLayoutCorner*>(l) != nullptr; }},
        {"vertical",
         [](YLayout* l)
         {
             auto* column = dynamic_cast<YLayoutVertical*>(l);
             return column && column->IsColumn();
         }},
        {"horizontal",
         [](YLayout* l)
         {
             auto* row = dynamic_cast<YLayoutHorizontal*>(l);
             return row && !row->IsColumn();
         }},
        {"overlay", [](YLayout* l) { return dynamic_cast<YLayoutSwitch*>(l) != nullptr; }},
        {"occupyborder",
         [](YLayout* l)
         {
             auto* border = dynamic_cast<YLayoutOccupyBorder*>(l);
             return border && border->GetBorders() == YRect{0, 0, 0, 0};
         }},
    };
    for (const Case& c : cases)
    {
        YControl window(nullptr, "W");
        YXMLItem element("window");
        element.AddSubItem(c.element);
        window.LoadChildrenFromXML(element, false);
        ASSERT_EQ(window.GetLayoutCount(), 1) << c.element;
        EXPECT_TRUE(c.check(window.GetLayout(0))) << c.element;
        EXPECT_EQ(window.GetChildCount(), 0);
    }
}

template <class T>
bool Is(const YValue* value)
{
    return dynamic_cast<const T*>(value) != nullptr;
}

// The value, minimum and maximum of a number value of that class.
template <class T>
bool ReadRange(const YValue* value, double& initial, double& min, double& max)
{
    const auto* number = dynamic_cast<const T*>(value);
    if (!number)
        return false;
    initial = double(number->GetValue());
    min = double(number->GetMin());
    max = double(number->GetMax());
    return true;
}

TEST(YXmlLoader, ValueTypesByNameStartFromTheirRows)
{
    struct Case
    {
        const char* type;
        bool (*is)(const YValue*);
        double initial, min, max;
    };
    const double log20 = std::log10(20.0);
    const double log20000 = std::log10(20000.0);
    const Case numbers[] = {
        {"int", &Is<YValueInt>, 0, 0, 100},
        {"INT32", &Is<YValueInt>, 0, 0, 100},
        {"int64", &Is<YValueInt64>, 0, 0, 100},
        {"int16", &Is<YValueInt16>, 0, 0, 100},
        {"float", &Is<YValueFloat>, 0, 0, 100},
        {"double", &Is<YValueDouble>, 0, 0, 100},
        {"stepdouble", &Is<YValueStepDouble>, 0, 0, 100},
        {"percents", &Is<YValuePercents>, 0, 0, 1},
        {"signalgeneratorshape", &Is<YValueSignalGeneratorShape>, 5, 0, 15},
        {"frequency", &Is<YValueFrequency>, 1000, 20, 20000},
        {"frequencylog", &Is<YValueFrequencyLog>, 2, log20, log20000},
        {"frequencylinear", &Is<YValueFrequencyLinear>, 1000, 20, 20000},
        {"volume", &Is<YValueVolume>, 1, 0, 1},
        {"panorama", &Is<YValuePan>, 0, -1, 1},
        {"pitch", &Is<YValuePitch>, 1, 0.25, 4},
        {"TimeMS", &Is<YValueTimeMS>, 1, 0, 1},
    };
    Loader loader;
    for (const Case& c : numbers)
    {
        YXMLItem element("value");
        element.SetAttribute("type", c.type);
        const std::unique_ptr<YValue> value = loader.CreateValueFromXML(element);
        ASSERT_TRUE(c.is(value.get())) << c.type;
        double initial = 0, min = 0, max = 0;
        const bool isNumber = ReadRange<YValueDouble>(value.get(), initial, min, max) ||
                              ReadRange<YValueNumber<double, double, 0, 1>>(value.get(), initial, min, max) ||
                              ReadRange<YValueFloat>(value.get(), initial, min, max) ||
                              ReadRange<YValueInt>(value.get(), initial, min, max) ||
                              ReadRange<YValueInt16>(value.get(), initial, min, max) ||
                              ReadRange<YValueInt64>(value.get(), initial, min, max);
        ASSERT_TRUE(isNumber) << c.type;
        EXPECT_EQ(initial, c.initial) << c.type;
        EXPECT_EQ(min, c.min) << c.type;
        EXPECT_EQ(max, c.max) << c.type;
    }

    struct EnumCase
    {
        const char* type;
        int items;
    };
    const EnumCase enumerations[] = {
        {"stdicon", int(std::size(kStdIconNames))},
        {"stdbitmap", int(std::size(kStdBitmapNames))},
        {"stdcursor", int(std::size(kStdCursorNames))},
        {"stdfont", int(std::size(kStdFontNames))},
        {"stdcolor", int(std::size(kStdColorNames))},
        {"horizontalobjectlayout", int(std::size(kHorizontalObjectLayoutNames))},
        {"verticalobjectlayout", int(std::size(kVerticalObjectLayoutNames))},
        {"language", int(std::size(kLocaleLanguageNames))},
        {"country", int(std::size(kLocaleCountryNames))},
        {"threadpriority", int(std::size(kThreadPriorityNames))},
        {"controltype", 22},
        {"captiontype", 4},
        {"modalvalue", 5},
        {"checkboxstate", 3},
    };
    for (const EnumCase& c : enumerations)
    {
        YXMLItem element("value");
        element.SetAttribute("type", c.type);
        const std::unique_ptr<YValue> value = loader.CreateValueFromXML(element);
        ASSERT_NE(value, nullptr) << c.type;
        EXPECT_EQ(value->GetItemCount(), c.items) << c.type;
        EXPECT_EQ(value->GetNormalized(), 0.0) << c.type;
    }

    for (const char* unknown : {"bool", "decibels", "", "int 32"})
    {
        YXMLItem element("value");
        element.SetAttribute("type", unknown);
        EXPECT_EQ(loader.CreateValueFromXML(element), nullptr) << unknown;
    }
}

TEST(YXmlLoader, AValueElementWithoutTypeFails)
{
    Loader loader;
    YXMLItem element("value");
    element.SetAttribute("min", "1");
    ExpectYException([&] { loader.CreateValueFromXML(element); }, "Could not find required attribute (type).");
}

TEST(YXmlLoader, DefinitionsShapeValuesAndKeepTheRowsRangeWhereSilent)
{
    Loader loader;
    YXMLItem element("value");
    element.SetAttribute("type", "timems");
    auto silent = loader.CreateValueFromXML(element);
    EXPECT_EQ(static_cast<YValueTimeMS&>(*silent).GetMin(), 0);
    EXPECT_EQ(static_cast<YValueTimeMS&>(*silent).GetMax(), 1);

    element.SetAttribute("type", "int");
    element.SetAttribute("min", "-5");
    element.SetAttribute("max", "5");
    element.SetAttribute("value", "3");
    auto shaped = loader.CreateValueFromXML(element);
    EXPECT_EQ(static_cast<YValueInt&>(*shaped).GetMin(), -5);
    EXPECT_EQ(static_cast<YValueInt&>(*shaped).GetMax(), 5);
    EXPECT_EQ(static_cast<YValueInt&>(*shaped).GetValue(), 3);
}

// The plain and the accelerated step a value control moves a real value by.
TEST(YXmlLoader, RealValuesStepByTheirRange)
{
    struct Case
    {
        const char* type;
        double inc, maxinc;
    };
    const Case cases[] = {
        {"double", 0.05, 0.5},     {"float", 0.05, 0.5},      {"percents", 0.0005, 0.005},  {"volume", 0.0005, 0.005},
        {"timems", 0.0005, 0.005}, {"panorama", 0.001, 0.01}, {"pitch", 0.001875, 0.01875},
    };
    Loader loader;
    for (const Case& c : cases)
    {
        YXMLItem element("value");
        element.SetAttribute("type", c.type);
        auto value = loader.CreateValueFromXML(element);
        if (auto* real = dynamic_cast<YValueDouble*>(value.get()))
        {
            EXPECT_DOUBLE_EQ(real->GetInc(), c.inc) << c.type;
            EXPECT_DOUBLE_EQ(real->GetMaxInc(), c.maxinc) << c.type;
        }
        else
        {
            auto& single = dynamic_cast<YValueFloat&>(*value);
            EXPECT_FLOAT_EQ(single.GetInc(), float(c.inc)) << c.type;
            EXPECT_FLOAT_EQ(single.GetMaxInc(), float(c.maxinc)) << c.type;
        }
    }
    // Integers step by one item; an empty real range steps by 1.
    YXMLItem element("value");
    element.SetAttribute("type", "int16");
    auto integer = loader.CreateValueFromXML(element);
    EXPECT_EQ(static_cast<YValueInt16&>(*integer).GetInc(), 1);
    EXPECT_EQ(static_cast<YValueInt16&>(*integer).GetMaxInc(), 10);
    YValueDouble empty(YValueLink<double>::Initial(3), 3, 3);
    EXPECT_EQ(empty.GetInc(), 1);
    EXPECT_EQ(empty.GetMaxInc(), 10);
}
} // namespace
