#pragma once

#include <cstdint>

// A parameter object whose every value is a fixed function of one stored
// setting of the object it shows: settings equal bit for bit read as equal
// values, so a check for moved values can compare the settings and skip the
// conversion (a time's fourth root, say).
class YStoredValueSource
{
public:
    // stored[k] = the setting behind value first + k (first .. first + count
    // - 1 within the values); false when none is bound, and the values must
    // be read themselves.
    virtual bool GetStoredValues(int32_t first, int32_t count, double* stored) = 0;

protected:
    ~YStoredValueSource() = default;
};
