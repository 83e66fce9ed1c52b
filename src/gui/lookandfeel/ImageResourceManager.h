#pragma once

#include "core/CVWBSingleton.h"

#include <juce_graphics/juce_graphics.h>

#include <map>

/**
    Cache of the embedded PNG pictures, by resource name without the "_png"
    ending ("tab_on", "q2010Panel").

    A picture is decoded the first time it is asked for and kept until the
    manager goes; a name without a picture gives a null image and is not
    remembered, so it is looked up again next time. Message thread only.
*/
class ImageResourceManager : public CVWBSingleton<ImageResourceManager>
{
public:
    ~ImageResourceManager() = default;

    /** The picture of that name; a null image when there is no such picture
        or the resource object is not there. */
    juce::Image getImage (const juce::String& name);

    /** How many pictures are held (for diagnostics and tests). */
    int getNumCachedImages() const noexcept { return (int) images.size(); }

    bool isCached (const juce::String& name) const { return images.find (name) != images.end(); }

private:
    friend class CVWBSingleton<ImageResourceManager>;
    ImageResourceManager() = default;

    std::map<juce::String, juce::Image> images;

    JUCE_DECLARE_NON_COPYABLE (ImageResourceManager)
};
