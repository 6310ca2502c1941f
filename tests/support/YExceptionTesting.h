#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "framework/core/YException.h"

struct Thrown
{
    std::string message;
    int32_t code = -1;
};

// The message and code of the YException the body throws (code -1: none).
template <class Body>
Thrown ThrownBy(Body&& body)
{
    try
    {
        std::forward<Body>(body)();
    }
    catch (const YException& e)
    {
        return {e.GetMessage().ToStdString(), e.GetCode()};
    }
    return {};
}

// Expects the action to throw a YException with this message and code.
template <class Action>
void ExpectYException(Action&& action, const std::string& message, int32_t code = 0)
{
    try
    {
        std::forward<Action>(action)();
        ADD_FAILURE() << "no YException; expected \"" << message << "\"";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToStdString(), message);
        EXPECT_EQ(e.GetCode(), code);
    }
}
