#pragma once

// Root of the framework's polymorphic classes: objects are deleted through
// their virtual destructor.
class YObject
{
public:
    YObject() = default;
    YObject(const YObject&) = default;
    YObject& operator=(const YObject&) = default;
    virtual ~YObject() = default;
};
