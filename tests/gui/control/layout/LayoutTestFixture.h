#pragma once

#include <gtest/gtest.h>

#include "tests/gui/control/ControlTestSupport.h"

// An owner whose style has no borders and a spacing of 4 between stacked
// controls and between grid columns.
class LayoutTest : public ::testing::Test
{
protected:
    LayoutTest() { owner_.SetStyle(&style_); }

    SizedControl* Fixed(const char* name, YSize size, YPoint ratio = YPoint{0, 0})
    {
        return &owner_.Make<SizedControl>(name, size, ratio);
    }

    TestStyle style_;
    YControl owner_{nullptr, "Owner"};
};
