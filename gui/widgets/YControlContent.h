#pragma once

#include <memory>

#include "framework/platform/YLock.h"
#include "framework/values/YContent.h"
#include "gui/control/YControl.h"
#include "gui/drawing/YBitmap.h"

// A control that shows one shared content (a text, a picture, rich text or
// a painter) inside its content rectangle and asks for the room the content
// measures. It can also show a text turned by 90 degrees (vertical
// captions). The base of statics, labels, links, buttons, check boxes and
// every value control.
//
// Threads: GUI thread only. Setters take the window lock for writing, then
// the content lock; readers take the read lock, then the content lock. The
// content lock is never taken before the window lock.
class YControlContent : public YControl
{
public:
    // Shares the content (one more reference).
    YControlContent(YControl* parent, const YString& identifier, const YContent& content);

    // A shared copy of the content (read lock).
    virtual YContent GetContent();
    // The content member itself, without locking.
    YContent* GetContentPtr() noexcept { return &content_; }
    // Replaces the content (write lock), runs OnContentChanged and repaints.
    void SetContent(const YContent& content);
    // The same without the window lock or a repaint (while painting).
    void SetContentQuiet(const YContent& content);
    // Shows the text turned by 90 degrees in place of the content (empty:
    // none): reading bottom to top, or top to bottom.
    void SetVerticalText(const YString& text, bool bottomToTop);
    // A centred single line: text flags 25, layout ratio x 100, centred
    // layout placement.
    void CenterSingleLine();

    // The control's attributes, then the content's ("stml", "text", "icon",
    // "bitmap", "font", "alignment", "borderx", "bordery",
    // "spacebetweentextandbitmap").
    void LoadFromXML(YXMLItem& element) override;
    // Drops the rotated text so that the next paint renders it in the new font.
    void ReleaseStyleData() override;
    // The content's natural size; a plastic control reports the least wrapped
    // width with the height of one line.
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    // Axis 0: the height for a width; 1: the width for a height.
    int32_t GetExtentFor(int32_t axis, int32_t size) override;
    // Types "empty" and "nobackground" paint no background.
    bool PaintBackground(YDrawer& drawer) override;
    void Paint(YDrawer& drawer) override;

protected:
    // Called with the new content after every SetContent; nothing here.
    virtual void OnContentChanged(YContent& /*content*/) {}
    // The content for a change of the control's own (a shared one is copied).
    YContent& ContentForChange();
    // Paints a content into a rectangle (control coordinates) of the drawer.
    void PaintContent(YDrawer& drawer, YContent& content, const YRect& rect);
    YLock& GetContentLock() noexcept { return contentLock_; }

private:
    // Renders the vertical text into the content when it is due.
    void BuildVerticalTextImage();

    YContent content_;
    YLock contentLock_;
    YString verticalText_;
    // The rotated text, white on transparent; the content shows its alpha in
    // the text colour and shares it.
    std::shared_ptr<YBitmap> verticalTextImage_;
    bool bottomToTop_ = false;
};
