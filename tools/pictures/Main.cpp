// plavion-draw-pictures OUTPUT_FOLDER [--font ROBOTO_TTF] [--desktop-icons]
// plavion-draw-pictures --help
//
// Draws every PNG picture the editor embeds into OUTPUT_FOLDER and prints
// the file names in resource order; with --desktop-icons it draws the icon
// theme folders (hicolor/NxN/...) of the editor and its documents instead.
// The output depends only on this program and the font file, so running it
// twice gives the same bytes.

#include "PictureCatalogue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <stdexcept>
#include <vector>

namespace
{
    int fail (const juce::String& message)
    {
        std::cerr << "plavion-draw-pictures: " << message << std::endl;
        return 1;
    }

    juce::Image render (const pictures::Picture& picture, const pictures::DrawContext& context)
    {
        const auto format = picture.hasTransparency ? juce::Image::ARGB : juce::Image::RGB;
        juce::Image image (format, picture.width, picture.height, true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            picture.draw (g, context);
        }
        return image;
    }

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        if (file.exists() && ! file.deleteFile())
            return false;

        juce::FileOutputStream out (file);
        if (! out.openedOk())
            return false;

        juce::PNGImageFormat png;
        if (! png.writeImageToStream (image, out))
            return false;

        out.flush();
        return out.getStatus().wasOk();
    }
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    juce::File fontFile (PLAVION_PICTURE_FONT);
    const auto fontOption = args.indexOf ("--font");
    if (fontOption >= 0)
    {
        if (fontOption + 1 >= args.size())
            return fail ("--font needs a file");
        fontFile = juce::File::getCurrentWorkingDirectory().getChildFile (args[fontOption + 1]);
        args.removeRange (fontOption, 2);
    }

    const auto desktopIconsOption = args.indexOf ("--desktop-icons");
    if (desktopIconsOption >= 0)
        args.remove (desktopIconsOption);

    const juce::String usage ("usage: plavion-draw-pictures OUTPUT_FOLDER [--font ROBOTO_TTF] [--desktop-icons]");
    if (args.contains ("--help") || args.contains ("-h"))
    {
        std::cout << usage << std::endl;
        return 0;
    }

    // Anything else that looks like an option is one we do not know, not a
    // folder to fill with pictures ("./-x" names such a folder).
    if (args.size() != 1 || args[0].startsWith ("-"))
        return fail (usage);

    juce::MemoryBlock fontData;
    if (! fontFile.loadFileAsData (fontData) || fontData.isEmpty())
        return fail ("cannot read the font " + fontFile.getFullPathName());

    auto typeface = juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize());
    if (typeface == nullptr)
        return fail ("not a usable font: " + fontFile.getFullPathName());

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);
    if (! folder.createDirectory())
        return fail ("cannot create " + folder.getFullPathName());

    const pictures::DrawContext context (typeface);
    std::vector<pictures::Picture> catalogue;
    try
    {
        catalogue = desktopIconsOption >= 0 ? pictures::makeDesktopIconCatalogue() : pictures::makeCatalogue();
    }
    catch (const std::runtime_error& error)
    {
        return fail (error.what());
    }

    for (const auto& picture : catalogue)
    {
        const auto file = folder.getChildFile (picture.fileName);
        if (! file.getParentDirectory().createDirectory() || ! writePng (render (picture, context), file))
            return fail ("cannot write " + file.getFullPathName());
        std::cout << picture.fileName << '\n';
    }
    return 0;
}
