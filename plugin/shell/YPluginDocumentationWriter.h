#pragma once

#include <chrono>

#include "gui/control/YDocumentation.h"

// The plug-in's documentation generator: the library's page and pictures,
// then, in documentation mode with a converter in the GPU settings
// ("PDFConverter": an absolute path to an executable file), a PDF of the
// page beside it, made by that program from the arguments (page, PDF).
// Without a usable converter no program starts and the page stays alone.
// GUI thread.
class YPluginDocumentationWriter final : public YDocumentationWriter
{
public:
    static constexpr std::chrono::milliseconds kDefaultConversionBound{120000};

    explicit YPluginDocumentationWriter(std::chrono::milliseconds conversionBound = kDefaultConversionBound) noexcept
        : conversionBound_(conversionBound)
    {
    }

    // A converter that cannot start, fails, outlives the bound or writes
    // no PDF leaves none and throws "The PDF of "{0}" could not be made."
    // with the page's path.
    void GenerateDocumentation(YControl& control) override;

    // Whether the converter setting names a program that may be started.
    static bool IsUsableConverter(const YString& converter);

private:
    void ConvertToPDF(const YString& converter, const YString& page, const YString& pdf) const;

    std::chrono::milliseconds conversionBound_;
};
