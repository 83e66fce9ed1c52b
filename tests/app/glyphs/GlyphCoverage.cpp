/*
 * Finds texts in a shown JUCE component tree whose characters have no glyph in the faces that drew
 * them, and texts that do not fit where they are shown. Each component is painted again through a
 * GlyphRecorder. The recorder is a software renderer that logs, for every glyph drawn, its face,
 * character, font, advance box and clip in image coordinates. It keeps its own transform stack
 * paired with the renderer's save, restore and layer calls. Walker descends the tree from walk or
 * walkDesktop, picks checks by component type and collects findings, fit findings, checked texts
 * and painted captions.
 */
#include "GlyphCoverage.h"

#include "gui/lookandfeel/DrawnFaces.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

namespace glyph_coverage
{
    namespace
    {
        // Demangles the dynamic type name through the C++ ABI; the buffer it returns is malloc'd,
        // so it is owned by a unique_ptr freed with std::free. On a nonzero status or null result
        // the mangled name is used as it is.
        juce::String classNameOf (const juce::Component& c)
        {
            int status = 0;
            const std::unique_ptr<char, void (*) (void*)> name (abi::__cxa_demangle (typeid (c).name(), nullptr, nullptr, &status),
                                                                std::free);
            return status == 0 && name != nullptr ? juce::String (name.get()) : juce::String (typeid (c).name());
        }

        // Gives the class name, with the component's name in quotes after it when it has one, e.g.
        // `juce::TextButton "OK"`; with no name, just the class name.
        juce::String describe (const juce::Component& c)
        {
            const auto className = classNameOf (c);
            return c.getName().isNotEmpty() ? className + " \"" + c.getName() + "\"" : className;
        }

        // Sized to the component but at least 1 pixel each way, so a zero-width or zero-height
        // component still gets an image.
        juce::Image scratchImageFor (const juce::Component& c)
        {
            return juce::Image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
        }

        /** What the component's own painting draws, without its children. */
        std::vector<DrawnGlyph> paintOwn (juce::Component& c)
        {
            // paint and paintOverChildren each get their own Graphics on the one recorder, so
            // their glyphs append in painting order and no child is painted.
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
            // The true flag ignores the component's alpha, so a faded component's text is still
            // recorded along with its children's.
            GlyphRecorder recorder (scratchImageFor (c));
            juce::Graphics g (recorder);
            c.paintEntireComponent (g, true);
            return recorder.glyphs;
        }

        // Control characters below U+0020 and whitespace draw no glyph, so they are never required
        // of a face: '\n' and ' ' are skipped, 'A' is checked.
        bool isCheckable (juce::juce_wchar character)
        {
            return character >= 0x20 && ! juce::CharacterFunctions::isWhitespace (character);
        }

        // Upper-case hex padded to at least four digits: 0xE9 gives "U+00E9", while 0x1F600 keeps
        // its five digits as "U+1F600".
        juce::String codePoint (juce::juce_wchar character)
        {
            return "U+" + juce::String::toHexString ((int) character).toUpperCase().paddedLeft ('0', 4);
        }

        /** How far a glyph may reach past its area before it counts: the
            advance box is a little wider than the ink. */
        constexpr float edgeTolerance = 1.0f;

        /** Closer than this to a control beside it, a text runs into it. */
        constexpr float touchDistance = 4.0f;

        // Only combo boxes, sliders, text editors and buttons count as neighbours a text may run
        // into; labels and other components do not.
        bool isControl (const juce::Component& c)
        {
            return dynamic_cast<const juce::ComboBox*> (&c) != nullptr || dynamic_cast<const juce::Slider*> (&c) != nullptr
                || dynamic_cast<const juce::TextEditor*> (&c) != nullptr || dynamic_cast<const juce::Button*> (&c) != nullptr;
        }

        // The recorder stores the character in glyph, so joining the glyphs gives back the
        // characters that were actually drawn.
        juce::String charactersOf (const std::vector<const DrawnGlyph*>& glyphs)
        {
            juce::String text;
            for (const auto* g : glyphs)
                text << juce::String::charToString ((juce::juce_wchar) g->glyph);
            return text;
        }

        /** The renderer draws no glyph for a space. */
        juce::String withoutWhitespace (const juce::String& text)
        {
            // E.g. "Save as" becomes "Saveas", which can be compared with charactersOf for the
            // same drawing.
            juce::String shown;
            for (const auto character : text)
                if (! juce::CharacterFunctions::isWhitespace (character))
                    shown << juce::String::charToString (character);
            return shown;
        }

        /** A text squeezed to fit keeps its face and height; its "..." may be
            squeezed less. */
        bool sameFont (const juce::Font& a, const juce::Font& b)
        {
            // The horizontal scale is left out on purpose, so a squeezed text and a less-squeezed
            // "..." after it stay one text.
            return a.getTypefacePtr() == b.getTypefacePtr() && juce::approximatelyEqual (a.getHeight(), b.getHeight());
        }

        /** The glyphs of one painting cut into the texts it drew: a text goes
            on along one baseline in one font, with no more than a wide space
            between two glyphs. */
        std::vector<std::vector<const DrawnGlyph*>> textsIn (const std::vector<DrawnGlyph>& drawn)
        {
            // Glyphs without a face are dropped. A glyph continues the last text when it has the
            // same font, a baseline within 0.5 and a start between 1 before and 0.6 heights after
            // the last glyph's right edge. E.g. last box 10..16 at height 20: a glyph at x 15
            // continues (15 ≥ 15 and 15 ≤ 28), a glyph at x 40 starts a new text.
            std::vector<std::vector<const DrawnGlyph*>> texts;
            for (const auto& g : drawn)
            {
                if (g.face == nullptr)
                    continue;
                // Every text is created holding one glyph, so back() of a non-empty list is always
                // valid.
                const auto* last = texts.empty() ? nullptr : texts.back().back();
                const bool goesOn = last != nullptr && sameFont (last->font, g.font)
                    && std::abs (last->box.getBottom() - g.box.getBottom()) < 0.5f
                    && g.box.getX() >= last->box.getRight() - edgeTolerance
                    && g.box.getX() <= last->box.getRight() + 0.6f * g.box.getHeight();
                if (goesOn)
                    texts.back().push_back (&g);
                else
                    texts.push_back ({ &g });
            }
            return texts;
        }

        /** What is wrong with how a text was drawn, judged from its glyphs
            alone: reaching past the area it was drawn in. (A text squeezed to
            fit, as the framework's fitted text does, is still read whole.) */
        juce::StringArray problemsOfGlyphs (const std::vector<const DrawnGlyph*>& glyphs, juce::Rectangle<float> area)
        {
            // One problem is reported per text, however many glyphs overrun.
            juce::StringArray problems;
            bool past = false;
            for (const auto* g : glyphs)
            {
                // The glyph must lie inside the part of its clip that overlaps the area, widened
                // by the tolerance; the clip is in image coordinates, which match the component's
                // own because the scratch image is component-sized.
                const auto visible = g->clip.getIntersection (area).expanded (edgeTolerance);
                // Only a zero-height line through the box's vertical centre is tested, so
                // ascenders or descenders poking out don't count. E.g. area width 100 and a box
                // spanning 96..102: 102 > 101, so the text runs past.
                past = past || ! visible.contains (g->box.withHeight (0.0f).withY (g->box.getCentreY()));
            }
            if (past)
                problems.add ("runs past the edge of the area it is drawn in");
            return problems;
        }

        /** Whether the component's painting leaves any pixel: a button may be
            an invisible click area laid over a text. */
        bool drawsAnything (juce::Component& c)
        {
            // Snapshot of the component with its children at scale 1; the scan stops at the first
            // pixel with nonzero alpha.
            const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
            const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (pixels.getPixelColour (x, y).getAlpha() != 0)
                        return true;
            return false;
        }

        /** The first control among `controls` (other than `self` and those
            holding the text) that a glyph reaches, offset into their parent.
            Tabs lie over each other by design. */
        juce::Component* controlTouched (const std::vector<const DrawnGlyph*>& glyphs, juce::Point<float> offset,
                                         juce::Rectangle<int> textOwner, const juce::Array<juce::Component*>& controls,
                                         const juce::Component* self)
        {
            // Tabs never count against other tabs. Controls holding the text's own bounds are
            // skipped too, e.g. a combo box that contains its label.
            const bool selfIsTab = dynamic_cast<const juce::TabBarButton*> (self) != nullptr;
            for (auto* control : controls)
            {
                if (control == self || ! control->isVisible() || ! isControl (*control)
                    || control->getBounds().contains (textOwner)
                    || (selfIsTab && dynamic_cast<const juce::TabBarButton*> (control) != nullptr))
                    continue;
                // The reach is 4 wider on each side but only 1 taller, so a control just above or
                // below a text is not counted. E.g. control at x 100: a glyph ending at 97 reaches
                // it (97 > 96).
                const auto reach = control->getBounds().toFloat().expanded (touchDistance, edgeTolerance);
                // drawsAnything, the costly snapshot, runs only once a glyph overlaps the reach,
                // thanks to &&.
                for (const auto* g : glyphs)
                    if (g->box.translated (offset.x, offset.y).intersects (reach) && drawsAnything (*control))
                        return control;
            }
            return nullptr;
        }
    }

    //==============================================================================
    void GlyphRecorder::drawGlyph (int glyphNumber, const juce::AffineTransform& transform)
    {
        // Records the glyph before forwarding, so the image is still drawn as usual.
        const auto font = getFont();
        const auto fontFace = font.getTypefacePtr();
        // A font that falls back draws some glyphs with another face.
        const auto source = FallbackTypeface::sourceOf (fontFace, glyphNumber);
        // The glyph's transform followed by the state's tracked transform maps the glyph's origin,
        // on the baseline at its left, into image coordinates.
        const auto toImage = transform.followedBy (current);
        const auto origin = juce::Point<float>().transformedBy (toImage);
        // The lengths of the transformed unit axes give the scale, which also holds under
        // rotation.
        const auto scaleX = std::hypot (toImage.mat00, toImage.mat10), scaleY = std::hypot (toImage.mat01, toImage.mat11);
        // The face's width for one character (at height 1) scaled by font height, horizontal scale
        // and scaleX; zero when the font has no face.
        const auto advance = fontFace != nullptr ? fontFace->getStringWidth (juce::String::charToString (source.character))
                * font.getHeight() * font.getHorizontalScale() * scaleX
                                                 : 0.0f;

        DrawnGlyph drawn;
        drawn.face = source.face;
        drawn.glyph = (int) source.character;
        drawn.file = source.file;
        drawn.index = source.index;
        drawn.font = font;
        // The box top is the baseline minus the scaled ascent. E.g. origin (20, 30), ascent 11,
        // height 14, scale 1 gives y 19 and height 14.
        drawn.box = { origin.x, origin.y - font.getAscent() * scaleY, advance, font.getHeight() * scaleY };
        // The clip comes in the current state's coordinates and is mapped to image coordinates
        // like the box, so the two can be compared.
        drawn.clip = getClipBounds().toFloat().transformedBy (current);
        glyphs.push_back (drawn);

        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
    }

    void GlyphRecorder::setOrigin (juce::Point<int> origin)
    {
        // The new translation applies before the existing transform. E.g. current translate (10,
        // 0) then setOrigin (5, 5) maps (0, 0) to (15, 5).
        current = juce::AffineTransform::translation (origin.toFloat()).followedBy (current);
        juce::LowLevelGraphicsSoftwareRenderer::setOrigin (origin);
    }

    void GlyphRecorder::addTransform (const juce::AffineTransform& transform)
    {
        current = transform.followedBy (current);
        juce::LowLevelGraphicsSoftwareRenderer::addTransform (transform);
    }

    void GlyphRecorder::saveState()
    {
        // Each save pushes the transform, so the matching restore gets back the one in force
        // before it.
        saved.push_back (current);
        juce::LowLevelGraphicsSoftwareRenderer::saveState();
    }

    void GlyphRecorder::restoreState()
    {
        // An unmatched restore leaves the tracked transform as it is instead of popping an empty
        // stack.
        if (! saved.empty())
        {
            current = saved.back();
            saved.pop_back();
        }
        juce::LowLevelGraphicsSoftwareRenderer::restoreState();
    }

    void GlyphRecorder::beginTransparencyLayer (float opacity)
    {
        // A layer is pushed like a saved state and popped by endTransparencyLayer, keeping the
        // stack paired across layers.
        saved.push_back (current);
        juce::LowLevelGraphicsSoftwareRenderer::beginTransparencyLayer (opacity);
    }

    void GlyphRecorder::endTransparencyLayer()
    {
        if (! saved.empty())
        {
            current = saved.back();
            saved.pop_back();
        }
        juce::LowLevelGraphicsSoftwareRenderer::endTransparencyLayer();
    }

    std::optional<bool> faceHasGlyph (const DrawnGlyph& glyph)
    {
        return drawn_faces::hasGlyph ({ glyph.face, (juce::juce_wchar) glyph.glyph, glyph.file, glyph.index });
    }

    void Walker::walk (juce::Component& root, const juce::String& context)
    {
        // The path always starts with the context and ": "; addFitFinding drops everything up to
        // that separator to recognise the same place.
        walkComponent (root, context + ": " + describe (root));
    }

    void Walker::walkDesktop (const juce::String& context)
    {
        auto& desktop = juce::Desktop::getInstance();
        // Only visible top-level components are walked; each gets the same context.
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent (i); window != nullptr && window->isVisible())
                walk (*window, context);
    }

    juce::String Walker::describeList (const std::vector<Finding>& list)
    {
        juce::String text;
        // Each finding takes two lines: the place, then the indented text and its problem.
        for (const auto& f : list)
            text << f.where << "\n    text \"" << f.text << "\": " << f.problem << "\n";
        return text;
    }

    void Walker::walkComponent (juce::Component& c, const juce::String& path)
    {
        // An invisible or empty component is skipped along with everything inside it.
        if (! c.isVisible() || c.getWidth() <= 0 || c.getHeight() <= 0)
            return;

        // The component's own painting is recorded once and shared by every check below.
        const auto own = paintOwn (c);

        auto* parent = c.getParentComponent();
        // The first matching type decides which checks run; a component of none of these types,
        // outside a text editor, falls to the painted-caption check.
        if (auto* label = dynamic_cast<juce::Label*> (&c))
        {
            // A label being edited shows an editor instead of its painted text, so it is not
            // checked then.
            if (! label->isBeingEdited())
            {
                checkText (path, label->getText(), own);
                // A combo box's label shows one of its items: those are all
                // looked at with the box.
                if (dynamic_cast<juce::ComboBox*> (parent) == nullptr)
                    checkKnownTextFits (path, label->getText(), own, c, c.getBounds(), parent);
            }
        }
        else if (auto* button = dynamic_cast<juce::Button*> (&c))
        {
            checkText (path, button->getButtonText(), own);
            checkKnownTextFits (path, button->getButtonText(), own, c, c.getBounds(), parent);
        }
        else if (auto* group = dynamic_cast<juce::GroupComponent*> (&c))
        {
            checkText (path, group->getText(), own);
            checkKnownTextFits (path, group->getText(), own, c, c.getBounds(), parent);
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
            // Each item is also painted as the closed box would show it, to check it fits.
            checkComboItemsFit (path, *combo);
        }
        else if (auto* menuBar = dynamic_cast<juce::MenuBarComponent*> (&c))
        {
            if (auto* model = menuBar->getModel())
            {
                // The bar's names are looked for in the bar's own painting, and each menu is drawn
                // item by item.
                const auto names = model->getMenuBarNames();
                for (int i = 0; i < names.size(); ++i)
                {
                    checkText (path, names[i], own);
                    const auto menu = model->getMenuForIndex (i, names[i]);
                    checkMenu (menu, menuBar->getLookAndFeel(), path + " menu \"" + names[i] + "\"");
                }
            }
        }
        else if (dynamic_cast<juce::TextEditor*> (parent) == nullptr)
        {
            // Captions the component paints itself (an editor's inner text
            // holder scrolls its text instead).
            checkPaintedTextsFit (path, own, c);
        }

        // Only components on the desktop are windows whose title can be checked.
        if (c.isOnDesktop())
            checkWindowTitle (c, path);

        // Every visible component's own painting is checked for missing-glyph boxes and unknown
        // faces, with no text to name.
        checkDrawnGlyphs (path, {}, own);

        // The path grows with " / " and each child's description.
        for (auto* child : c.getChildren())
            walkComponent (*child, path + " / " + describe (*child));
    }

    void Walker::checkWindowTitle (juce::Component& window, const juce::String& where)
    {
        // Only top-level windows have a title to look for.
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
        // The content is painted without its children, so only a heading it draws itself is added.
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
        // The true flag makes the iterator descend into submenus too.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        {
            const auto& item = it.getItem();
            if (item.isSeparator || item.text.isEmpty())
                continue;

            // Each item is drawn unhighlighted into a fixed 400×30 image; it is checked for glyph
            // coverage only, not for fit.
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
        // The texts stop here when nothing in them needs a glyph.
        bool anyCheckable = false;
        for (const auto character : text)
            anyCheckable = anyCheckable || isCheckable (character);

        // Faces are kept once per face, file and index, so a face that falls back to two files
        // counts as two.
        std::vector<const DrawnGlyph*> faces;
        for (const auto& g : drawn)
            if (g.face != nullptr
                && std::none_of (faces.begin(), faces.end(), [&] (const auto* f) { return f->face == g.face && f->file == g.file && f->index == g.index; }))
                faces.push_back (&g);

        // Nothing drawn: not a visible text (a button that paints nothing).
        if (! anyCheckable || faces.empty())
            return;

        // A text is listed as checked only once something visible was drawn for it.
        checked.add (text);

        // Each character needs a face among those drawing the text that has
        // it: one face for the whole text, or a face for some characters
        // and the ones it falls back to for the others.
        juce::StringArray missing;
        for (const auto character : text)
        {
            if (! isCheckable (character))
                continue;
            // A character passes when any face that drew the text has it. E.g. "Ωk" drawn by a
            // face lacking Ω plus its fallback that has Ω passes.
            const bool drawable = std::any_of (faces.begin(), faces.end(), [&] (const auto* f) {
                auto asked = *f;
                asked.glyph = (int) character;
                // Comparing with true makes a face with no answer count as lacking the glyph.
                return faceHasGlyph (asked) == true;
            });
            if (! drawable)
                missing.addIfNotAlreadyThere (codePoint (character));
        }

        if (! missing.isEmpty())
        {
            juce::StringArray names;
            for (const auto* f : faces)
                names.addIfNotAlreadyThere ("\"" + f->face->getName() + "\"");
            findings.push_back ({ where, text, "no face of " + names.joinIntoString (", ") + " has a glyph for " + missing.joinIntoString (" ") });
        }
    }

    void Walker::checkDrawnGlyphs (const juce::String& where, const juce::String& text, const std::vector<DrawnGlyph>& drawn)
    {
        // Stops at the first bad glyph, so one painting yields at most one finding here.
        for (const auto& g : drawn)
        {
            if (g.face == nullptr)
                continue;

            const auto has = faceHasGlyph (g);
            if (! has.has_value())
            {
                findings.push_back ({ where, text, "drew text with \"" + g.face->getName() + "\", which is neither an embedded face nor an installed one it fell back to" });
                return;
            }
            if (! *has)
            {
                findings.push_back ({ where, text, "drew " + codePoint ((juce::juce_wchar) g.glyph) + " as a missing glyph (an empty box) with \"" + g.face->getName() + "\"" });
                return;
            }
        }
    }

    //==============================================================================
    void Walker::addFitFinding (const juce::String& where, const juce::String& text, const juce::String& problem)
    {
        // The same place is walked again with every page shown around it.
        const auto place = where.fromFirstOccurrenceOf (": ", false, false);
        for (const auto& f : fitFindings)
            if (f.text == text && f.problem == problem && f.where.fromFirstOccurrenceOf (": ", false, false) == place)
                return;
        fitFindings.push_back ({ where, text, problem });
    }

    void Walker::checkKnownTextFits (const juce::String& where, const juce::String& text, const std::vector<DrawnGlyph>& drawn,
                                     juce::Component& painted, juce::Rectangle<int> boundsInParent, juce::Component* parent)
    {
        // Only glyphs drawn with a face are compared with the text, which has its spaces removed.
        std::vector<const DrawnGlyph*> glyphs;
        for (const auto& g : drawn)
            if (g.face != nullptr)
                glyphs.push_back (&g);
        const auto expected = withoutWhitespace (text);
        if (glyphs.empty() || expected.isEmpty())
            return;

        const auto shown = charactersOf (glyphs);
        // E.g. "Preferences" drawn as "Prefer..." is shortened, "Prefe" is cut; any other
        // difference means the component drew a text of its own, checked as painted captions.
        if (shown != expected)
        {
            if (shown.endsWith ("...") && ! expected.endsWith ("..."))
                return addFitFinding (where, text, "shortened to \"" + shown + "\"");
            if (expected.startsWith (shown))
                return addFitFinding (where, text, "cut to \"" + shown + "\"");

            // It paints a text of its own (a button with a fixed face).
            return checkPaintedTextsFit (where, drawn, painted);
        }

        // The area is the painted component's own bounds.
        for (const auto& problem : problemsOfGlyphs (glyphs, painted.getLocalBounds().toFloat()))
            addFitFinding (where, text, problem);

        // A button's text stands in its own frame; a label's beside the
        // control it names.
        if (parent != nullptr && dynamic_cast<juce::Button*> (&painted) == nullptr)
            if (auto* touched = controlTouched (glyphs, boundsInParent.getPosition().toFloat(), boundsInParent, parent->getChildren(), &painted))
                addFitFinding (where, text, "reaches " + describe (*touched) + " beside it");
    }

    void Walker::checkPaintedTextsFit (const juce::String& where, const std::vector<DrawnGlyph>& drawn, juce::Component& painted)
    {
        // Each text found in the painting is recorded before checking, whether or not it fails.
        for (const auto& glyphs : textsIn (drawn))
        {
            const auto shown = charactersOf (glyphs);
            paintedTexts.push_back ({ where, shown });
            if (shown.endsWith ("..."))
                addFitFinding (where, shown, "shortened with \"...\"");

            for (const auto& problem : problemsOfGlyphs (glyphs, painted.getLocalBounds().toFloat()))
                addFitFinding (where, shown, problem);

            // Children are in the painted component's coordinates, like the glyph boxes, so no
            // offset is needed; with no self, every child control is checked.
            if (auto* touched = controlTouched (glyphs, {}, {}, painted.getChildren(), nullptr))
                addFitFinding (where, shown, "reaches " + describe (*touched));
        }
    }

    void Walker::checkComboItemsFit (const juce::String& where, juce::ComboBox& combo)
    {
        // The last label child of the box is the one taken.
        juce::Label* shown = nullptr;
        for (auto* child : combo.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                shown = label;
        if (shown == nullptr || ! shown->isVisible())
            return;

        // Each item as the closed box would show it: a label like the box's own.
        juce::Label probe;
        probe.setLookAndFeel (&shown->getLookAndFeel());
        probe.setFont (shown->getFont());
        probe.setBorderSize (shown->getBorderSize());
        probe.setJustificationType (shown->getJustificationType());
        probe.setMinimumHorizontalScale (shown->getMinimumHorizontalScale());
        for (const auto id : { juce::Label::textColourId, juce::Label::backgroundColourId, juce::Label::outlineColourId })
            if (shown->isColourSpecified (id))
                probe.setColour (id, shown->findColour (id));
        probe.setBounds (shown->getBounds());

        for (int i = 0; i < combo.getNumItems(); ++i)
        {
            const auto text = combo.getItemText (i);
            probe.setText (text, juce::dontSendNotification);
            GlyphRecorder recorder (scratchImageFor (probe));
            {
                juce::Graphics g (recorder);
                // Called through the Component base, where paint is public.
                static_cast<juce::Component&> (probe).paint (g);
            }
            // Items are checked inside the shown label's bounds, against the combo box's other
            // children.
            checkKnownTextFits (where + " item", text, recorder.glyphs, probe, shown->getBounds(), &combo);
        }
        // The borrowed look-and-feel is detached before the probe goes out of scope.
        probe.setLookAndFeel (nullptr);
    }
}
