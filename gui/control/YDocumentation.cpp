/*
 * Writes the help of a window as one HTML page with PNG pictures beside it. The free functions at
 * the end forward to the installed writer, or to a built-in one when none is installed.
 * GenerateDocumentation opens the page, puts it into a context and lets the window write the body
 * through that context. WriteControlDocumentation adds a heading, the picture and the help of a
 * control tree to whatever page the context carries.
 */
#include "gui/control/YDocumentation.h"

#include <algorithm>

#include "framework/module/YModule.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YSystemFolders.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"
#include "gui/control/YFileNameComponent.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/stml/YSTML.h"
#include "gui/drawing/YBitmap.h"

namespace
{
// How much of each identifier names a picture.
constexpr int32_t kIdentifierLength = 64;
// HTML has headings h1 to h6 only, so deeper levels stay at h6.
constexpr int32_t kDeepestHeading = 6;

// Null stands for the built-in writer. The pointer isn't owned, so an installed writer must stay
// alive until it is replaced.
YDocumentationWriter* g_installedWriter = nullptr;

// A folder of the module's user data (the framework's without a module),
// created when missing.
YString UserDataFolder(const char* name)
{
    YWindowsCore* manager = YWindowsCore::GetInstance();
    // With a module, the folder lies under the module's name in its own user data. Without a
    // window manager or a module, the system's user data folder is used and the folder is created
    // here.
    if (YModule* module = manager ? manager->GetModule() : nullptr)
        return module->GetDataPath_User(YFile::AppendRelativePath(module->GetName(), name), false);
    const YString folder =
        YFile::AppendRelativePath(YFile::GetSystemFolder(YFile::SystemFolder::UserData), YString(name));
    if (!YFile::Exists(folder))
        YFile::CreatePath(folder);
    return folder;
}

// Text as HTML character data or attribute value: HTML reads the entities
// that STML text is escaped with.
YString EscapeHTML(const YString& text)
{
    return EscapeSTMLText(text);
}

// "<name>.png" for the control's identifier path.
YString PictureName(const YControl& control)
{
    // The identifier path is turned into one path component, so a separator in it can't lead into
    // another folder: "Main/Gain" gives "Main%2FGain.png".
    YString name = ToFileNameComponent(GetControlIdentifierPath(&control, kIdentifierLength));
    name.AppendText(".png");
    return name;
}

// The help of the control and of the shown controls below it, in tree order.
void WriteHelpOfTree(YControl& control, YDocumentationContext& context)
{
    YXMLItem help("help");
    control.CollectHelpInfo(help);
    // A control that sets no "info" attribute gets no paragraph, but its GenerateDoc and its
    // children still get their turn.
    if (help.HasAttribute("info"))
    {
        YString line = "<p><b>";
        line.Append(EscapeHTML(control.GetIdentifier()));
        line.AppendText("</b>: ");
        line.Append(EscapeHTML(help.GetAttribute()));
        line.AppendText("</p>\n");
        context.Write(line);
    }
    control.GenerateDoc(context);
    // A hidden child is skipped with everything below it. The control the walk starts from isn't
    // tested, so it is written even when hidden.
    for (int32_t i = 0; i < control.GetChildCount(); ++i)
        if (YControl* child = control.GetChild(i); child->IsShown())
            WriteHelpOfTree(*child, context);
}
} // namespace

void YDocumentationContext::Write(const YString& text)
{
    if (output)
        output->WriteText(text);
}

YString YDocumentationWriter::GetDocumentationFolder()
{
    return UserDataFolder("Documentation");
}

YString YDocumentationWriter::GetScreenshotFolder()
{
    return UserDataFolder("Screenshots");
}

YString YDocumentationWriter::GetPagePath(YControl& control, const char* extension)
{
    // The name comes from the root, so every control of a window leads to the same page.
    YString page = ToFileNameComponent(GetControlIdentifierPath(control.GetRoot(), kIdentifierLength));
    page.AppendText(".");
    page.AppendText(extension);
    return YFile::AppendRelativePath(GetDocumentationFolder(), page);
}

void YDocumentationWriter::GenerateDocumentation(YControl& control)
{
    YControl& window = *control.GetRoot();
    YDocumentationContext context;
    context.pictureFolder = GetDocumentationFolder();
    // The context only borrows this local stream, so nothing may keep the context beyond this
    // call.
    YFileStream output(GetPagePath(window, "html"), YFileStream::kWrite | YFileStream::kCreate);
    context.output = &output;
    YString head = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
    head.Append(EscapeHTML(window.GetCaption()));
    head.AppendText("</title></head><body>\n");
    context.Write(head);
    // The window supplies everything between the head and the closing tags, so this call has to
    // stay between those two writes.
    window.GenerateDocScreenshot(context, YString(), 0);
    context.Write("</body></html>\n");
    output.Close();
}

void YDocumentationWriter::SaveWindowScreenshot(YControl& control)
{
    YControl& window = *control.GetRoot();
    YBitmap picture;
    // The grab fails for a window without a native window or a window system; then no file is
    // written.
    if (!window.GrabWindowImage(picture))
        return;
    picture.SaveToPNGFile(YFile::AppendRelativePath(GetScreenshotFolder(), PictureName(window)));
}

void YDocumentationWriter::WriteControlDocumentation(YControl& control, YDocumentationContext& context)
{
    // Depth 0 gives h1 and depth 5 gives h6; a depth of 9 is held at h6 and a negative one at h1.
    const int32_t level = std::clamp(context.headingDepth + 1, 1, kDeepestHeading);
    // A control without a caption is headed by its identifier, so the heading isn't left blank.
    const YString caption = control.GetCaption().IsEmpty() ? control.GetIdentifier() : control.GetCaption();
    YString heading = YString::Printf("<h%d>", int(level));
    heading.Append(EscapeHTML(caption));
    heading.Append(YString::Printf("</h%d>\n", int(level)));
    context.Write(heading);
    // The picture needs a non-empty screenshot and a folder to go to. Without them the heading and
    // the help are still written.
    if (context.screenshot && !context.screenshot->IsEmpty() && !context.pictureFolder.IsEmpty())
    {
        const YString picture = PictureName(control);
        context.screenshot->SaveToPNGFile(YFile::AppendRelativePath(context.pictureFolder, picture));
        YString image = "<img src=\"";
        image.Append(EscapeHTML(picture));
        image.AppendText("\">\n");
        context.Write(image);
    }
    WriteHelpOfTree(control, context);
}

YDocumentationWriter& GetDocumentationWriter() noexcept
{
    // Built at the first call, and kept even while another writer is installed, so removing that
    // one brings this one back.
    static YDocumentationWriter library;
    return g_installedWriter ? *g_installedWriter : library;
}

YDocumentationWriter* SetDocumentationWriter(YDocumentationWriter* writer) noexcept
{
    // Passing the returned pointer back in later restores the earlier state, also when it is null.
    YDocumentationWriter* previous = g_installedWriter;
    g_installedWriter = writer;
    return previous;
}

void GenerateDocumentation(YControl& control)
{
    GetDocumentationWriter().GenerateDocumentation(control);
}

void SaveWindowScreenshot(YControl& control)
{
    GetDocumentationWriter().SaveWindowScreenshot(control);
}

void WriteControlDocumentation(YControl& control, YDocumentationContext& context)
{
    GetDocumentationWriter().WriteControlDocumentation(control, context);
}
