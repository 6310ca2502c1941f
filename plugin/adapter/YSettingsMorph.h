#pragma once

#include <array>
#include <vector>

#include "framework/core/YString.h"

class YXMLItem;

// The weights of four corner settings at a point of the unit square:
// A top left, B top right, C bottom left, D bottom right (x to the right,
// y down, both clamped to 0..1; not a number counts as 0). They sum to 1.
std::array<double, 4> MorphWeights(double x, double y) noexcept;

// Blends four settings documents into result by the weights. An attribute
// becomes the weighted sum of its values when they are all numbers and
// it is continuous: one of the root's continuousKeys (the plug-in's
// continuous parameters, whose whole values are written without a point),
// or written as a fraction in at least one corner (integers, flags and
// indices never are); a number every corner of weight shares stays exactly
// that number. Every other attribute, text and element comes from
// the document of the largest weight (the first of equal ones), whose
// structure the result takes; a weight of 1 gives an exact copy of that
// document. Elements are matched by name and position among equally named
// siblings; a value missing in a corner of some weight is never blended,
// while corners of no weight take no part. Any thread.
void BlendSettings(const std::array<const YXMLItem*, 4>& documents, const std::array<double, 4>& weights,
                   const std::vector<YString>& continuousKeys, YXMLItem& result);
