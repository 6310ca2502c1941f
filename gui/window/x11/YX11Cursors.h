#pragma once

#include <cstdint>
#include <memory>

#include "gui/control/content/YGuiEnumerations.h"
#include "gui/window/YWindowDescriptor.h"
#include "gui/window/x11/YX11Connection.h"

class YCursor;

// The cursor-font glyph shown for a standard cursor, chosen as the view
// shows them: the arrow where no closer glyph is offered.
unsigned int FontCursorShapeOf(YStdCursor standardCursor) noexcept;

// A framework cursor made into a full-colour X cursor (Xcursor), hung on the
// framework cursor. It may outlive the window system: it frees the X cursor
// only while the connection is still open (closing it frees the rest).
class YX11NativeCursor final : public YNativeCursor
{
public:
    YX11NativeCursor(std::weak_ptr<YX11Connection> connection, YXID cursor) noexcept
        : connection_(std::move(connection)), cursor_(cursor)
    {
    }
    ~YX11NativeCursor() override;

    YXID GetCursor() const noexcept { return cursor_; }

private:
    std::weak_ptr<YX11Connection> connection_;
    YXID cursor_;
};

// Null when the cursor has no image or the server refuses it.
std::unique_ptr<YX11NativeCursor> CreateX11Cursor(const std::shared_ptr<YX11Connection>& connection,
                                                  const YCursor& cursor);
