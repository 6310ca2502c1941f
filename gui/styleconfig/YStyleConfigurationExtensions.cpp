/*
 * Fills a table of function addresses, so that its holder can reach the colour schemes and both
 * configuration windows without naming them.
 */
#include "gui/styleconfig/YStyleConfigurationExtensions.h"

#include "gui/styleconfig/YTexturedStyleConfiguration.h"
#include "presets/instances/YStyleColorSchemes.h"

YStyleExtensions StyleConfigurationExtensions() noexcept
{
    YStyleExtensions extensions;
    extensions.applyColorScheme = &YStyleColorSchemes::Apply;
    extensions.configureBase = &ConfigureBaseStyle;
    extensions.configureTextured = &ConfigureTexturedStyle;
    return extensions;
}
