#include "gui/lists/YMIDIControllerListBox.h"

#include "gui/lists/YListRowContent.h"

YContent YMIDIControllerListBoxItem::GetContent() const
{
    return MakePlainRowContent(GetText());
}

bool YMIDIControllerListBox::SaveState(YXMLItem& element)
{
    return YControl::SaveState(element);
}

void YMIDIControllerListBox::LoadState(YXMLItem& element)
{
    // The template would clear and restore the rows' checks, which here are
    // the controllers' switches: none of them belongs to a window state.
    YControl::LoadState(element);
    Invalidate();
}

uint8_t YMIDIControllerListBox::GetItemCheckState(int32_t index) const
{
    const YMIDIControllerListBoxItem& row = *GetItem(index);
    return row.table->IsControllerEnabled(row.index) ? 1 : 0;
}

void YMIDIControllerListBox::StoreItemCheckState(int32_t index, uint8_t state)
{
    const YMIDIControllerListBoxItem& row = *GetItem(index);
    row.table->SetControllerEnabled(row.index, state != 0);
}
