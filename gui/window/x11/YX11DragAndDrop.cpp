// Files dropped from other programs: the target side of XDND, version 5,
// taking "text/uri-list".
#include <unistd.h>

#include <string>
#include <vector>

#include "framework/core/YStringList.h"
#include "framework/module/YAlertResponder.h"
#include "gui/window/x11/YUriList.h"
#include "gui/window/x11/YWindowSystemX11.h"
#include "gui/window/x11/YX11Window.h"

#include "gui/window/x11/YX11Headers.h"

namespace
{
// The most a drop's list may hold (bytes), and the most types an offer lists.
constexpr long kMaxDropBytes = 1 << 20;
constexpr long kMaxOfferedTypes = 1024;

// The result is handed to ParseUriListPaths along with the dropped list. An empty string stands
// for a failed lookup.
std::string LocalHostName()
{
    // The buffer starts zeroed and gethostname is given one byte less than its size, so a name cut
    // short still ends in a zero.
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0)
        return std::string();
    return name;
}

bool OffersType(Display* display, const XClientMessageEvent& enter, YXID wanted)
{
    // Bit 0 of the second long says that the source has more than three types; when it is clear,
    // the message itself carries them all.
    if ((enter.data.l[1] & 1) == 0)
    {
        for (int i = 2; i <= 4; ++i)
            if (YXID(enter.data.l[i]) == wanted)
                return true;
        return false;
    }
    // More than three types: the source lists them on its window.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const YXID typeList = XInternAtom(display, "XdndTypeList", False);
    bool found = false;
    // Both the limit and the items are 32-bit units, so up to 1024 atoms are read. The property
    // belongs to the source and is left in place (delete is False).
    if (XGetWindowProperty(display, Window(enter.data.l[0]), typeList, 0, kMaxOfferedTypes, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success &&
        data)
    {
        // Xlib hands format 32 data over as an array of longs, whatever the size of a long, so the
        // items can be read as Atom.
        if (format == 32)
            for (unsigned long i = 0; i < count && !found; ++i)
                found = YXID(reinterpret_cast<Atom*>(data)[i]) == wanted;
        XFree(data);
    }
    return found;
}
} // namespace

// Sends one XDND reply to the source kept in record.drop, with the view's window as the first
// long. Without a source nothing is sent, so the drop must still be filled in when this is called.
void YWindowSystemX11::SendToDragSource(YX11Window& record, unsigned long type, long l1, long l2, long l3, long l4)
{
    if (!record.drop.source || connection_->IsBroken())
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = connection_->GetDisplay();
    event.xclient.window = record.drop.source;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(record.GetViewWindow());
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    YX11ErrorTrap trap(*connection_); // the source may be gone
    XSendEvent(connection_->GetDisplay(), record.drop.source, False, NoEventMask, &event);
}

// Follows one drag through record.drop: enter fills it, position answers with a status, leave
// clears it, and drop asks for the data, which HandleDropData receives later.
void YWindowSystemX11::HandleDragMessage(YX11Window& record, XEvent& event)
{
    const YX11Atoms& atoms = connection_->GetAtoms();
    const XClientMessageEvent& message = event.xclient;
    if (message.format != 32 || !record.acceptsDrops)
        return;
    YX11Window::Drop& drop = record.drop;
    const YXID type = message.message_type;
    const YXID source = YXID(message.data.l[0]);
    if (type == atoms.xdndEnter)
    {
        // An enter starts from a blank record, so nothing is carried over from a drag that never
        // sent its leave or drop.
        drop = YX11Window::Drop();
        drop.source = source;
        // The version is the top byte of the 32-bit value: 0x05000001 gives version 5, with bit 0
        // marking a longer type list.
        drop.version = int((message.data.l[1] >> 24) & 0xFF);
        drop.offersUriList = OffersType(connection_->GetDisplay(), message, atoms.textUriList);
        return;
    }
    if (source != drop.source)
        return; // not the drag in progress
    if (type == atoms.xdndPosition)
    {
        // Both root coordinates share one long, x in the high 16 bits and y in the low: 0x012C00C8
        // is the point 300, 200.
        drop.rootPoint = YPoint{int32_t((message.data.l[2] >> 16) & 0xFFFF), int32_t(message.data.l[2] & 0xFFFF)};
        drop.time = drop.version >= 1 ? (unsigned long)message.data.l[3] : CurrentTime;
        // Accepted anywhere in the view, as a copy; no quiet rectangle.
        SendToDragSource(record, atoms.xdndStatus, drop.offersUriList ? 1 : 0, 0, 0,
                         drop.offersUriList ? long(atoms.xdndActionCopy) : 0);
    }
    else if (type == atoms.xdndLeave)
        drop = YX11Window::Drop();
    else if (type == atoms.xdndDrop)
    {
        // Nothing usable was offered, so the source is told at once that the drop is over and no
        // data is requested.
        if (!drop.offersUriList)
        {
            FinishDrop(record, false);
            return;
        }
        drop.time = drop.version >= 1 ? (unsigned long)message.data.l[2] : CurrentTime;
        // The conversion is only requested here. The source writes the list to the dropData
        // property of the view's window and a selection event follows; this flag lets
        // HandleDropData take that event.
        drop.awaitingData = true;
        XConvertSelection(connection_->GetDisplay(), atoms.xdndSelection, atoms.textUriList, atoms.dropData,
                          record.GetViewWindow(), drop.time);
    }
}

void YWindowSystemX11::HandleDropData(YX11Window& record, XEvent& event)
{
    YX11Window::Drop& drop = record.drop;
    const XSelectionEvent& selection = event.xselection;
    const YX11Atoms& atoms = connection_->GetAtoms();
    if (!drop.awaitingData || selection.selection != atoms.xdndSelection)
        return;
    drop.awaitingData = false;
    std::vector<std::string> paths;
    bool read = false;
    // A property of None means that the source could not convert the selection; read then stays
    // false and the drop fails below.
    if (selection.property != kX11None)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // The length is counted in 32-bit units, hence the division: 262144 units are 1 MiB. With
        // delete True the server removes the property once it has been read to its end.
        if (XGetWindowProperty(connection_->GetDisplay(), record.GetViewWindow(), atoms.dropData, 0, kMaxDropBytes / 4,
                               True, AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
            data)
        {
            // Only a whole list of 8-bit text counts (no incremental transfer).
            if (format == 8 && after == 0 && YXID(type) == atoms.textUriList)
            {
                read = true;
                paths =
                    ParseUriListPaths(std::string_view(reinterpret_cast<const char*>(data), count), LocalHostName());
            }
            XFree(data);
        }
    }
    if (!read)
    {
        YGuardedVoid("YWindowSystemX11::DropFailed",
                     [] { ShowMessageBox(YString("Sorry, the drag & drop operation failed.")); });
        FinishDrop(record, false);
        return;
    }
    YStringList list;
    for (const std::string& path : paths)
        list.Add(YString::FromUTF8Text(path.c_str()));
    // An empty list never reaches the view and is reported as refused. Otherwise DropFiles runs
    // first, and its result is what the source is told.
    FinishDrop(record, !list.IsEmpty() && record.GetEditorView().DropFiles(list));
}

// Ends the drag for both sides. The message goes out before the record is cleared, because
// SendToDragSource takes the source's window from it.
void YWindowSystemX11::FinishDrop(YX11Window& record, bool accepted)
{
    const YX11Atoms& atoms = connection_->GetAtoms();
    SendToDragSource(record, atoms.xdndFinished, accepted ? 1 : 0, accepted ? long(atoms.xdndActionCopy) : 0, 0, 0);
    record.drop = YX11Window::Drop();
}
