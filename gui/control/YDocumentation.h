#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/core/YStringList.h"
#include "gui/control/YStringSets.h"

class YBitmap;
class YControl;
class YStream;

// What one documentation page is written with: the names documented so far,
// the page's output, the screenshot being documented, the levels and the
// heading depth, and where the page's pictures go. GUI thread only.
struct YDocumentationContext
{
    // True when the name was documented already; records it otherwise.
    bool IsDocumented(const YString& name) { return AddToSortedStringSet(documentedNames, name); }
    // UTF-8 text into the page (nothing without an output).
    void Write(const YString& text);

    YStringList documentedNames;   // sorted
    YStream* output = nullptr;     // not owned
    YBitmap* screenshot = nullptr; // not owned; the current step's picture
    int32_t defaultLevel = 0;      // the level of steps that ask for none (< 0)
    int32_t currentLevel = 0;
    int32_t headingDepth = 0;
    bool insideSubWindow = false;
    YString pictureFolder; // empty: pictures are not written
};

// The documentation generator the help button and the documentation steps
// call: the whole run for a window, a screenshot of a window, and one
// control's part of a page. The library's own writes plain HTML pages with
// PNG pictures into the user data folder ("Documentation", "Screenshots");
// it renders no PDF. The plug-in shell may install a fuller one. GUI thread.
class YDocumentationWriter
{
public:
    virtual ~YDocumentationWriter() = default;
    // The page of the control's window and of the windows it documents.
    virtual void GenerateDocumentation(YControl& control);
    // A PNG picture of the control's window in the screenshots folder.
    virtual void SaveWindowScreenshot(YControl& control);
    // The context's screenshot, a heading and the help of the control and
    // the shown controls below it, into the context's page.
    virtual void WriteControlDocumentation(YControl& control, YDocumentationContext& context);

    // Where the library's writer puts pages and screenshots.
    static YString GetDocumentationFolder();
    static YString GetScreenshotFolder();
    // The page of the control's window in the documentation folder, with
    // the extension ("html", "pdf"): its name is one path component.
    static YString GetPagePath(YControl& control, const char* extension);
};

// The writer in use: the library's own unless another is installed; the
// previous one (null for the library's) is returned.
YDocumentationWriter& GetDocumentationWriter() noexcept;
YDocumentationWriter* SetDocumentationWriter(YDocumentationWriter* writer) noexcept;

// The generator's calls, through the writer in use.
void GenerateDocumentation(YControl& control);
void SaveWindowScreenshot(YControl& control);
void WriteControlDocumentation(YControl& control, YDocumentationContext& context);
