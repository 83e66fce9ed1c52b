/*
 * Builds the full picture list: first a placeholder for each model picture, then each model's
 * function swaps its own drawings in, and the editor's common pictures come last, matching the
 * resource index order.
 */
#include "PictureCatalogue.h"

namespace pictures
{
    std::vector<Picture> makeCatalogue()
    {
        std::vector<Picture> pictures;
        // Must run first, because the model functions below replace these placeholders rather than
        // adding new entries.
        addModelPlaceholders (pictures);
        addQ2010Pictures (pictures);
        addQ2020Pictures (pictures);
        addQ2040Pictures (pictures);
        addQ2050Pictures (pictures);
        addQ2080Pictures (pictures);
        addQ2070Pictures (pictures);
        addQ2030Pictures (pictures);
        addQ2150Pictures (pictures);
        addQ2060Pictures (pictures);
        addQ2090Pictures (pictures);
        addQ2100Pictures (pictures);
        addQ2110Pictures (pictures);
        addQ2120Pictures (pictures);
        addQ2130Pictures (pictures);
        addQ2140Pictures (pictures);
        addCommonPictures (pictures);
        return pictures;
    }
} // namespace pictures
