/*
 * Copies state looks so that each copy owns its bitmaps, and picks a look's natural size and a
 * window look's caption.
 */
#include "gui/styles/YTexturedLooks.h"

// The frame pointer is shared, not duplicated, so the value it points to must outlive both looks.
YTexturedStyleTypes::StateLook::StateLook(const StateLook& other)
    : params(other.params), loaded(other.loaded), position(other.position)
{
    images.reserve(other.images.size());
    for (const auto& image : other.images)
        images.push_back(std::make_unique<Image>(*image));
}

YTexturedStyleTypes::StateLook& YTexturedStyleTypes::StateLook::operator=(const StateLook& other)
{
    if (this != &other)
    {
        // The image copies, which may throw, are made first, so a failure leaves this look
        // unchanged.
        StateLook copy(other);
        params = copy.params;
        loaded = copy.loaded;
        position = copy.position;
        images.swap(copy.images);
    }
    return *this;
}

YSize YTexturedStyleTypes::LookSet::NaturalSize() const noexcept
{
    const StateLook& normal = Normal();
    // A 32 by 320 strip with a position counts as 32 by 32.
    return YSize{normal.params.width, normal.position ? normal.params.width : normal.params.height};
}

const YTexturedStyleTypes::CaptionLook* YTexturedStyleTypes::WindowLook::Caption(YCaptionType type) const noexcept
{
    switch (type)
    {
    case YCaptionType::Small:
        return &captions[0];
    case YCaptionType::Normal:
        return &captions[1];
    case YCaptionType::Large:
        return &captions[2];
    default:
        return nullptr;
    }
}
