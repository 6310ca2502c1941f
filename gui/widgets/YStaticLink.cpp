/*
 * Keeps one string both as the shown text and as the thing to open, and turns a left press into a
 * launch. Open works on a copy, so the prefixes it adds or strips never reach the stored target.
 * It rejects unusable input first, then takes the mail path, and only what is left goes through
 * the scheme test.
 */
#include "gui/widgets/YStaticLink.h"

#include "framework/platform/YFileLaunch.h"
#include "gui/control/content/YContentData.h"

namespace
{
constexpr uint8_t kSingleLineCentred = 24;

bool HasControlCharacter(const YString& text) noexcept
{
    for (int i = 0; i < text.Length(); ++i)
        if (text.CharAt(i) < 0x20 || text.CharAt(i) == 0x7F)
            return true;
    return false;
}

bool StartsWith(const YString& text, const char* prefix)
{
    const YString start(prefix);
    // The length test comes first, so a text shorter than the prefix is never cut or compared.
    return text.Length() >= start.Length() && YString::Compare(text.SubString(0, start.Length()), start) == 0;
}

// The scheme of a URL (the letters before the first ':'), empty without one.
bool HasScheme(const YString& text) noexcept
{
    const int colon = text.FindChar(u':');
    if (colon <= 0)
        return false;
    for (int i = 0; i < colon; ++i)
    {
        const YChar c = text.CharAt(i);
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        // Digits, plus, minus and dot count only after the first character: "a1:x" has a scheme,
        // "1a:x" has none.
        if (!letter && !(i > 0 && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.')))
            return false;
    }
    return true;
}
} // namespace

YStaticLink::YStaticLink(YControl* parent, const YString& identifier, const YString& target)
    : YStatic(parent, identifier, YContent::FromText(target, kSingleLineCentred), false), target_(target)
{
    // The base constructor has just switched this on, so it must be undone here, after it ran.
    EditFlags().staticLook = false;
    EditFlags().upperCase = false;
    YContentData& content = YContentData::ForChange(ContentForChange());
    content.textColorIndex = YStdColor::Red;
}

void YStaticLink::SetTarget(const YString& target)
{
    target_ = target;
    YContentData::ForChange(ContentForChange()).SetText(target);
    Update();
}

void YStaticLink::Open()
{
    YString target = target_;
    if (target.IsEmpty() || target.CharAt(0) == u'-' || HasControlCharacter(target))
        return;
    // Tested before the scheme, since "mailto:" would otherwise be refused below as a foreign one.
    if (target.FindChar(u'@') >= 0)
    {
        // The address is percent-encoded into a "mailto:" URL.
        if (StartsWith(target, "mailto:"))
            target.Delete(0, 7);
        YFile::ExecuteMail(target, YString());
        return;
    }
    if (!HasScheme(target))
        target.Insert(0, "http://");
    else if (!StartsWith(target, "http:") && !StartsWith(target, "https:"))
        return;
    YFile::OpenURL(target);
}

int32_t YStaticLink::ProcessMessage(const YControlMessage& message)
{
    if (message.kind == YMessageKind::LeftDown)
    {
        Open();
        // The press ends here even when Open launched nothing; the base class does not see it.
        return 1;
    }
    return YStatic::ProcessMessage(message);
}

YStdCursor YStaticLink::GetCursorAt(YPoint /*point*/, YCursor*& /*cursor*/)
{
    return YStdCursor::Link;
}
