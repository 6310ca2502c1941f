#include "gui/styleconfig/YStyleConfigurationExtensions.h"

#include "gui/styleconfig/YStyleWizard.h"
#include "gui/styleconfig/YTexturedStyleConfiguration.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/window/YWindows.h"
#include "presets/instances/YStyleColorSchemes.h"

void UseStyleConfiguration() noexcept
{
    YStyleColorSchemes::Install();
    YStyleExtensions& extensions = GetStyleExtensions();
    extensions.configureBase = &ConfigureBaseStyle;
    extensions.configureTextured = &ConfigureTexturedStyle;
    YWindows::SetStyleWizardOffer(&OfferStyleWizardWindow);
}
