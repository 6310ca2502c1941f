#pragma once

#include <vector>

class YCheckBox;

// A radio group of check boxes: exactly one member is on. The group refers
// to its members and they to it; it must outlive them, or they leave it
// first. No lock of its own: callers hold the window lock. GUI thread only.
struct YCheckBoxGroup
{
    std::vector<YCheckBox*> members; // in the order added, not owned
    YCheckBox* selected = nullptr;
};

void InitCheckBoxGroup(YCheckBoxGroup& group);
// Appends the box and points it at the group: with a selection already made
// the box is switched off, else a box that is on becomes the selection.
void AddCheckBoxToGroup(YCheckBoxGroup& group, YCheckBox& box);
// The box on, every other member off (written and repainted only where
// the state differs); the box becomes the selection.
void SelectCheckBoxInGroup(YCheckBoxGroup& group, YCheckBox& box);
// Forgets the members (they keep pointing at the group).
void FreeCheckBoxGroupStorage(YCheckBoxGroup& group);
