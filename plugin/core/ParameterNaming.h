#pragma once

#include <initializer_list>

#include "framework/core/YString.h"

// Text rules for the names and identifiers of parameters. Any thread.

// a + " - " + b when both are non-empty; a when b is empty; b otherwise.
YString JoinWithDash(const YString& a, const YString& b);
// The non-empty parts joined by " - ", in order.
YString JoinWithDash(std::initializer_list<const YString*> parts);

// Whether text is what JoinWithDash(parts) gives, found without building it.
bool IsJoinedWithDash(const YString& text, std::initializer_list<const YString*> parts) noexcept;

// The identifier in the loose form that stored names are matched against:
// "- Shape - Shape" becomes "Shape", then every " - " becomes " " (both found
// without regard to case).
YString NormalizeParameterIdentifier(const YString& identifier);

// Moves every parenthesised part of a stored name in front of the word it
// qualifies, as identifiers spell it: "Low Gain (Left)" becomes
// "Low Left Gain", "Gain (Band 2)" becomes "Band 2 Gain". The part goes to the
// last word start (an upper-case letter after a blank) before the
// parenthesis, or to the front.
void RewriteParenthesizedName(YString& text);
