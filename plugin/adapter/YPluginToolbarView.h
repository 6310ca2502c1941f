#pragma once

// What the vendor plug-in asks of its editor's toolbar while one exists: to
// show the plug-in's oversampling factor and A-H slot again after they
// changed without it (a program change, a state load). The toolbar
// registers itself with the plug-in and withdraws when it goes. GUI thread.
class YPluginToolbarView
{
public:
    virtual ~YPluginToolbarView() = default;
    virtual void ShowPluginSettings() = 0;
    // The vendor plug-in is being destroyed (its editor goes later, with the
    // adapter part): the toolbar must not reach it any more.
    virtual void DetachPlugin() noexcept = 0;
};
