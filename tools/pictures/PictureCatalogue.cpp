#include "PictureCatalogue.h"

namespace pictures
{
    std::vector<Picture> makeCatalogue()
    {
        std::vector<Picture> pictures;
        addModelPlaceholders (pictures);
        addQ2010Pictures (pictures);
        addQ2020Pictures (pictures);
        addCommonPictures (pictures);
        return pictures;
    }
} // namespace pictures
