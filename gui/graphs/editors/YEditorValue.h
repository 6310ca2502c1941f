#pragma once

#include <memory>

#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueLink.h"

// A value of type V over an editor's field with its range, the value that a
// reset of its control returns to (a number text) and, when given, its
// display format. The field keeps its current value. GUI thread only.
template <class V, class T>
std::unique_ptr<V> MakeEditorValue(T& field, T minimum, T maximum, const char* reset, const char* format = nullptr)
{
    auto value = std::make_unique<V>(YValueLink<T>::Over(field), minimum, maximum);
    const T current = field;
    YXMLItem definition("value");
    definition.SetAttribute("default", reset);
    if (format)
        definition.SetAttribute("format", format);
    value->LoadDefinition(definition); // also writes the default into the field
    field = current;
    return value;
}
