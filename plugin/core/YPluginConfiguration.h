#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "framework/core/YString.h"

class YXMLItem;

// The two configuration files that outlive a project, both XML with the root
// "Configuration" in UTF-8: "GlobalConfiguration.xml" in the product's own
// user data folder (its default settings and editor size) and
// "YPluginConfiguration.xml" in the framework's user data folder, shared by
// every plug-in of the maker (surround channels, confirmation questions,
// tablet mode). Every operation reads the file anew and writes it back whole
// (through a new file renamed over the old one), so plug-in instances never
// see a stale or truncated file; of two writes, the last wins.
// Main thread (editor, menus, construction).

enum class YConfigurationLoad
{
    Loaded,
    Missing,
    Damaged, // there is a file, but it cannot be read as XML
};

YString GetGlobalConfigurationPath();
YString GetPluginConfigurationPath();

// Reads the file into the element; a missing or damaged file gives an empty
// element named "Configuration".
YConfigurationLoad LoadGlobalConfiguration(YXMLItem& element);
YConfigurationLoad LoadPluginConfiguration(YXMLItem& element);
// Names the element "Configuration" and replaces the file with it.
void SaveGlobalConfiguration(YXMLItem& element);
void SavePluginConfiguration(YXMLItem& element);

// Loads, lets change edit the element, saves. A damaged file is first kept
// beside as "<file>.damaged", so that no data the user had is overwritten.
void ModifyGlobalConfiguration(const std::function<void(YXMLItem&)>& change);
void ModifyPluginConfiguration(const std::function<void(YXMLItem&)>& change);

// A stored integer of the plug-in configuration, none when missing; and
// writing one.
std::optional<int32_t> ReadPluginConfigurationInteger(const char* name);
void WritePluginConfigurationInteger(const char* name, int32_t value);

// "Surround": whether plug-ins may use surround buses (false when missing).
bool IsSurroundEnabled();
// "ConfirmationEnabled": whether plug-ins ask their confirmation questions
// (true when missing).
bool IsConfirmationEnabled();
void SetConfirmationEnabled(bool enabled);
// "TabletMode": the stored tablet-mode flag, none when missing (the caller
// then leaves its flag as it is).
std::optional<int32_t> LoadTabletMode();
void SaveTabletMode(bool tabletMode);
