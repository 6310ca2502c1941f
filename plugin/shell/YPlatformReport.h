#pragma once

#include "framework/core/YString.h"
#include "framework/platform/YXMLItem.h"

class YAudioPlugin;

// What the weekly platform report tells the vendor: which product, plug-in
// format, host program and system are in use. Anonymous by construction: no
// user or computer name, no path, no address and no identifier of the
// computer or the user is ever part of it.
struct YPlatformReportContents
{
    YString product;
    YString version;
    YString format; // "VST3", "VST", ...
    YString host;   // the host program as its adapter names it; empty when unknown
};

// The plug-in's part of the report. GUI thread.
YPlatformReportContents PlatformReportContentsOf(const YAudioPlugin& plugin);

// The report's form fields: "product", "version", "format", "host", then the
// operating system's name ("system"), release ("release") and the machine
// architecture ("machine"). Any thread.
void AddPlatformReportFields(const YPlatformReportContents& contents, YAttributeList& fields);
