#pragma once

#include <memory>

#include "gui/control/layout/YLayout.h"
#include "gui/control/xml/YXmlLoader.h"

// What every control row does once its control exists: the control loads
// its element (attributes, then its own children), and with addToLayout it
// goes into the parent's last layout, which reads its placement from the
// element, unless the element made it the parent's client control or the
// parent has no layout.
void LoadCreatedControl(YControl& parent, YControl& control, YXMLItem& element, bool addToLayout);
// What every layout row does once its layout is the owner's last one: the
// layout reads its attributes, then the controls inside the element become
// children of the owner placed in that layout.
void LoadCreatedLayout(YControl& owner, YLayout& layout, YXMLItem& element);

// An element row that builds a control of class T with the parent and an
// empty identifier (the control core numbers it); the constructor links it
// into the parent's children, so the parent owns it. A row whose class takes
// more arguments, or needs a step before loading, passes its own
// construction.
template <class T>
class YControl::YXmlLoader::Control final : public Creator
{
public:
    using Construct = T* (*)(YControl& parent);

    explicit Control(const YString& name, Construct construct = &ConstructPlain) : Creator(name), construct_(construct)
    {
    }

    void Create(YControl& parent, YXMLItem& element, bool addToLayout) const override
    {
        T* control = construct_(parent);
        LoadCreatedControl(parent, *control, element, addToLayout);
    }

private:
    static T* ConstructPlain(YControl& parent) { return &parent.Make<T>(YString()); }

    Construct construct_;
};

// An element row that builds a layout of class T owned by the parent (the
// layout's constructor appends it to the parent's layouts).
template <class T>
class YControl::YXmlLoader::Layout final : public Creator
{
public:
    using Construct = T* (*)(YControl& owner);

    explicit Layout(const YString& name, Construct construct = &ConstructPlain) : Creator(name), construct_(construct)
    {
    }

    void Create(YControl& parent, YXMLItem& element, bool /*addToLayout*/) const override
    {
        T* layout = construct_(parent);
        LoadCreatedLayout(parent, *layout, element);
    }

private:
    static T* ConstructPlain(YControl& owner) { return new T(&owner); }

    Construct construct_;
};

// Registers the row of an element that builds a T (with a construction of
// the row's own when given).
template <class T, class... Construct>
void RegisterXmlControl(YControl::YXmlLoader& loader, const char* name, Construct... construct)
{
    loader.Register(std::make_unique<YControl::YXmlLoader::Control<T>>(name, construct...));
}

template <class T, class... Construct>
void RegisterXmlLayout(YControl::YXmlLoader& loader, const char* name, Construct... construct)
{
    loader.Register(std::make_unique<YControl::YXmlLoader::Layout<T>>(name, construct...));
}

// The ten layout rows: "grid", "top", "left", "right", "bottom", "corner",
// "vertical", "horizontal", "overlay", "occupyborder".
void RegisterLayoutXmlCreators(YControl::YXmlLoader& loader);
