#include "GlyphCoverage.h"

#include "core/resources/ResourceIndex.h"

#include <cxxabi.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <map>
#include <memory>
#include <set>

namespace glyph_coverage
{
    namespace
    {
        juce::String classNameOf (const juce::Component& c)
        {
            int status = 0;
            const std::unique_ptr<char, void (*) (void*)> name (abi::__cxa_demangle (typeid (c).name(), nullptr, nullptr, &status),
                                                                std::free);
            return status == 0 && name != nullptr ? juce::String (name.get()) : juce::String (typeid (c).name());
        }

        juce::String describe (const juce::Component& c)
        {
            const auto className = classNameOf (c);
            return c.getName().isNotEmpty() ? className + " \"" + c.getName() + "\"" : className;
        }

        juce::Image scratchImageFor (const juce::Component& c)
        {
            return juce::Image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
        }

        /** What the component's own painting draws, without its children. */
        std::vector<DrawnGlyph> paintOwn (juce::Component& c)
        {
            GlyphRecorder recorder (scratchImageFor (c));
            {
                juce::Graphics g (recorder);
                c.paint (g);
            }
            {
                juce::Graphics g (recorder);
                c.paintOverChildren (g);
            }
            return recorder.glyphs;
        }

        /** What the component draws with all its children. */
        std::vector<DrawnGlyph> paintEntire (juce::Component& c)
        {
            GlyphRecorder recorder (scratchImageFor (c));
            juce::Graphics g (recorder);
            c.paintEntireComponent (g, true);
            return recorder.glyphs;
        }

        bool isCheckable (juce::juce_wchar character)
        {
            return character >= 0x20 && ! juce::CharacterFunctions::isWhitespace (character);
        }

        juce::String codePoint (juce::juce_wchar character)
        {
            return "U+" + juce::String::toHexString ((int) character).toUpperCase().paddedLeft ('0', 4);
        }
    }

    namespace
    {
        /** The embedded fonts opened with FreeType, by the family name their
            faces report. */
        class EmbeddedCharacterMaps
        {
        public:
            EmbeddedCharacterMaps()
            {
                if (FT_Init_FreeType (&library) != 0)
                    library = nullptr;
            }

            ~EmbeddedCharacterMaps()
            {
                for (auto& [name, face] : faces)
                    FT_Done_Face (face);
                if (library != nullptr)
                    FT_Done_FreeType (library);
            }

            std::optional<bool> hasGlyph (const juce::String& familyName, juce::juce_wchar character)
            {
                auto* face = faceFor (familyName);
                if (face == nullptr)
                    return std::nullopt;
                return FT_Get_Char_Index (face, (FT_ULong) character) != 0;
            }

        private:
            FT_Face faceFor (const juce::String& familyName)
            {
                if (const auto known = faces.find (familyName); known != faces.end())
                    return known->second;

                // The two faces the look-and-feel hands out.
                const char* resource = familyName == "Roboto"    ? "RobotoRegular_ttf"
                    : familyName.startsWith ("Noto Sans CJK JP") ? "NotoSansJPRegular_otf"
                                                                 : nullptr;
                const auto entry = resource != nullptr ? ResourceIndex::find (resource) : ResourceIndex::Entry();
                FT_Face face = nullptr;
                if (library == nullptr || ! entry.exists()
                    || FT_New_Memory_Face (library, reinterpret_cast<const FT_Byte*> (entry.data), (FT_Long) entry.size, 0, &face) != 0)
                    return nullptr;

                faces[familyName] = face;
                return face;
            }

            FT_Library library = nullptr;
            std::map<juce::String, FT_Face> faces;
        };
    }

    std::optional<bool> embeddedFaceHasGlyph (const juce::Typeface& face, juce::juce_wchar character)
    {
        static EmbeddedCharacterMaps maps;
        return maps.hasGlyph (face.getName(), character);
    }

    void Walker::walk (juce::Component& root, const juce::String& context)
    {
        walkComponent (root, context + ": " + describe (root));
    }

    void Walker::walkDesktop (const juce::String& context)
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent (i); window != nullptr && window->isVisible())
                walk (*window, context);
    }

    juce::String Walker::describeFindings() const
    {
        juce::String text;
        for (const auto& f : findings)
            text << f.where << "\n    text \"" << f.text << "\": " << f.problem << "\n";
        return text;
    }

    void Walker::walkComponent (juce::Component& c, const juce::String& path)
    {
        if (! c.isVisible() || c.getWidth() <= 0 || c.getHeight() <= 0)
            return;

        const auto own = paintOwn (c);

        if (auto* label = dynamic_cast<juce::Label*> (&c))
        {
            if (! label->isBeingEdited())
                checkText (path, label->getText(), own);
        }
        else if (auto* button = dynamic_cast<juce::Button*> (&c))
        {
            checkText (path, button->getButtonText(), own);
        }
        else if (auto* group = dynamic_cast<juce::GroupComponent*> (&c))
        {
            checkText (path, group->getText(), own);
        }
        else if (auto* editor = dynamic_cast<juce::TextEditor*> (&c))
        {
            // The text is drawn by the editor's inner holder component.
            checkText (path, editor->getText(), paintEntire (*editor));
        }
        else if (auto* combo = dynamic_cast<juce::ComboBox*> (&c))
        {
            // The closed box shows its text in a child label; the items are
            // drawn by the pop-up menu with the box's look-and-feel.
            if (const auto* items = combo->getRootMenu())
                checkMenu (*items, combo->getLookAndFeel(), path + " items");
        }
        else if (auto* menuBar = dynamic_cast<juce::MenuBarComponent*> (&c))
        {
            if (auto* model = menuBar->getModel())
            {
                const auto names = model->getMenuBarNames();
                for (int i = 0; i < names.size(); ++i)
                {
                    checkText (path, names[i], own);
                    const auto menu = model->getMenuForIndex (i, names[i]);
                    checkMenu (menu, menuBar->getLookAndFeel(), path + " menu \"" + names[i] + "\"");
                }
            }
        }

        if (c.isOnDesktop())
            checkWindowTitle (c, path);

        checkDrawnGlyphs (path, {}, own);

        for (auto* child : c.getChildren())
            walkComponent (*child, path + " / " + describe (*child));
    }

    void Walker::checkWindowTitle (juce::Component& window, const juce::String& where)
    {
        auto* topLevel = dynamic_cast<juce::TopLevelWindow*> (&window);
        if (topLevel == nullptr)
            return;

        // A system title bar is drawn by the window manager, not by us.
        if (auto* document = dynamic_cast<juce::DocumentWindow*> (topLevel); document != nullptr && document->isUsingNativeTitleBar())
            return;

        // The title is drawn by the window itself (title bar, alert box) or,
        // for windows without a title bar such as the framework's file
        // chooser, by their content as a heading.
        auto drawn = paintOwn (window);
        if (auto* resizable = dynamic_cast<juce::ResizableWindow*> (topLevel))
            if (auto* content = resizable->getContentComponent())
            {
                const auto contentDrawn = paintOwn (*content);
                drawn.insert (drawn.end(), contentDrawn.begin(), contentDrawn.end());
            }

        checkText (where + " (window title)", window.getName(), drawn);
    }

    void Walker::checkMenu (const juce::PopupMenu& menu, juce::LookAndFeel& lookAndFeel, const juce::String& where)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        {
            const auto& item = it.getItem();
            if (item.isSeparator || item.text.isEmpty())
                continue;

            juce::Image image (juce::Image::ARGB, 400, 30, true);
            GlyphRecorder recorder (image);
            {
                juce::Graphics g (recorder);
                lookAndFeel.drawPopupMenuItemWithOptions (g, { 0, 0, 400, 30 }, false, item, juce::PopupMenu::Options());
            }
            checkText (where, item.text, recorder.glyphs);
            checkDrawnGlyphs (where, item.text, recorder.glyphs);
        }
    }

    void Walker::checkText (const juce::String& where, const juce::String& text, const std::vector<DrawnGlyph>& drawn)
    {
        bool anyCheckable = false;
        for (const auto character : text)
            anyCheckable = anyCheckable || isCheckable (character);

        std::set<juce::Typeface*> faces;
        for (const auto& g : drawn)
            if (g.face != nullptr)
                faces.insert (g.face.get());

        // Nothing drawn: not a visible text (a button that paints nothing).
        if (! anyCheckable || faces.empty())
            return;

        checked.add (text);

        for (auto* face : faces)
        {
            juce::StringArray missing;
            for (const auto character : text)
                if (isCheckable (character) && embeddedFaceHasGlyph (*face, character) == false)
                    missing.addIfNotAlreadyThere (codePoint (character));

            if (! missing.isEmpty())
                findings.push_back ({ where, text, "face \"" + face->getName() + "\" has no glyph for " + missing.joinIntoString (" ") });
        }
    }

    void Walker::checkDrawnGlyphs (const juce::String& where, const juce::String& text, const std::vector<DrawnGlyph>& drawn)
    {
        for (const auto& g : drawn)
        {
            if (g.face == nullptr)
                continue;

            const auto has = embeddedFaceHasGlyph (*g.face, (juce::juce_wchar) g.glyph);
            if (! has.has_value())
            {
                findings.push_back ({ where, text, "drew text with \"" + g.face->getName() + "\", which is not one of the embedded faces" });
                return;
            }
            if (! *has)
            {
                findings.push_back ({ where, text, "drew " + codePoint ((juce::juce_wchar) g.glyph) + " as a missing glyph (an empty box) with \"" + g.face->getName() + "\"" });
                return;
            }
        }
    }
}
