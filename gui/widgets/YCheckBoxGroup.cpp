#include "gui/widgets/YCheckBoxGroup.h"

#include "gui/widgets/YCheckBox.h"

void InitCheckBoxGroup(YCheckBoxGroup& group)
{
    group.members.clear();
    group.selected = nullptr;
}

void AddCheckBoxToGroup(YCheckBoxGroup& group, YCheckBox& box)
{
    group.members.push_back(&box);
    box.SetGroup(&group);
    if (group.selected)
        box.SetStateQuietly(0);
    else if (box.GetState() != 0)
        group.selected = &box;
}

void SelectCheckBoxInGroup(YCheckBoxGroup& group, YCheckBox& box)
{
    for (YCheckBox* member : group.members)
    {
        const uint8_t wanted = member == &box ? 1 : 0;
        if (member->GetState() != wanted)
        {
            member->SetStateQuietly(wanted);
            member->Invalidate();
        }
    }
    group.selected = &box;
}

void FreeCheckBoxGroupStorage(YCheckBoxGroup& group)
{
    group.members.clear();
    group.members.shrink_to_fit();
}
