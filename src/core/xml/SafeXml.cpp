/*
 * Parses XML with expat and builds the framework's element tree from its callbacks. parse creates
 * a parser, lets a TreeBuilder register its handlers and feeds the whole buffer in one final call.
 * The builder keeps a stack of open elements, each with the children gathered so far, and buffers
 * character data until the next tag. Crossing a limit or meeting a document type makes the builder
 * stop the parser and mark itself failed, and parse then returns null; parseFile only reads the
 * bytes first.
 */
#include "core/xml/SafeXml.h"

#include "platform/RegularFile.h"

#include <expat.h>

#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace safe_xml
{
    namespace
    {
        // Builds the framework's tree from expat's events. Children are
        // collected per open element and attached when it closes, because
        // appending to the framework's child list walks the whole list.
        class TreeBuilder
        {
        public:
            explicit TreeBuilder (XML_Parser parserToUse) : parser (parserToUse)
            {
                // The builder's address is the user data every handler gets back, so it must
                // outlive the XML_Parse call; parse keeps it on its stack for that call.
                XML_SetUserData (parser, this);
                XML_SetElementHandler (parser, &TreeBuilder::startElement, &TreeBuilder::endElement);
                XML_SetCharacterDataHandler (parser, &TreeBuilder::characterData);
                // Stopping when the document type starts refuses any DOCTYPE before its entities
                // or external parts are read.
                XML_SetStartDoctypeDeclHandler (parser, &TreeBuilder::startDoctype);
            }

            bool hasFailed() const noexcept { return failed; }
            std::unique_ptr<juce::XmlElement> takeRoot() { return std::move (root); }

        private:
            struct OpenElement
            {
                std::unique_ptr<juce::XmlElement> element;
                std::vector<std::unique_ptr<juce::XmlElement>> children;
            };

            static TreeBuilder& of (void* userData) { return *static_cast<TreeBuilder*> (userData); }

            static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
            {
                of (userData).openElement (name, attributes);
            }

            static void XMLCALL endElement (void* userData, const XML_Char*) { of (userData).closeElement(); }

            static void XMLCALL characterData (void* userData, const XML_Char* text, int length)
            {
                // expat may split one run of text over several calls, so the pieces are gathered
                // here as raw bytes and become one text node in flushText.
                if (auto& builder = of (userData); ! builder.failed)
                    builder.text.append (text, (std::size_t) length);
            }

            static void XMLCALL startDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
            {
                of (userData).stop();
            }

            void stop()
            {
                failed = true;
                // A stop that cannot be resumed makes XML_Parse return an error; failed also makes
                // later handlers ignore whatever is still reported.
                XML_StopParser (parser, XML_FALSE);
            }

            bool addName (const XML_Char* name)
            {
                names.emplace (name);
                // Element and attribute names share one set, so a name counts once however often
                // it appears; the 1025th distinct name fails.
                return (int) names.size() <= maxDistinctNames;
            }

            void openElement (const XML_Char* name, const XML_Char** attributes)
            {
                if (failed)
                    return;

                flushText();

                // Depth is counted before the push, so 64 nested elements are accepted and the
                // 65th stops the parser.
                if ((int) open.size() >= maxDepth || ! addName (name))
                    return stop();

                auto element = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name));

                int numAttributes = 0;
                // attributes holds name and value pairs ended by a null name.
                for (auto** attribute = attributes; *attribute != nullptr; attribute += 2)
                {
                    if (++numAttributes > maxAttributesPerElement || ! addName (attribute[0]))
                        return stop();

                    // expat has already refused repeated names.
                    element->setAttribute (juce::Identifier (juce::String::fromUTF8 (attribute[0])),
                                           juce::String::fromUTF8 (attribute[1]));
                }

                open.push_back ({ std::move (element), {} });
            }

            void closeElement()
            {
                if (failed || open.empty())
                    return;

                flushText();

                auto closing = std::move (open.back());
                open.pop_back();

                // Prepending in reverse keeps document order in linear time.
                for (auto child = closing.children.rbegin(); child != closing.children.rend(); ++child)
                    closing.element->prependChildElement (child->release());

                // Only the outermost element closes onto an empty stack, and it becomes the root.
                if (open.empty())
                    root = std::move (closing.element);
                else
                    open.back().children.push_back (std::move (closing.element));
            }

            // Text outside the root is white space (expat refuses anything
            // else there), so only text inside an element is kept.
            void flushText()
            {
                // Called before each start and end tag, so each run of text between tags becomes
                // one child in its place among its sibling elements; the buffer is cleared even
                // when the text is dropped.
                if (! open.empty() && ! text.empty())
                {
                    auto content = juce::String::fromUTF8 (text.data(), (int) text.size());

                    if (content.containsNonWhitespaceChars())
                        open.back().children.push_back (std::unique_ptr<juce::XmlElement> (juce::XmlElement::createTextElement (content)));
                }

                text.clear();
            }

            XML_Parser parser;
            std::vector<OpenElement> open;
            std::unique_ptr<juce::XmlElement> root;
            std::unordered_set<std::string> names;
            std::string text;
            bool failed = false;
        };

        struct ParserDeleter
        {
            void operator() (XML_Parser parser) const noexcept { XML_ParserFree (parser); }
        };
    }

    std::unique_ptr<juce::XmlElement> parse (const void* data, std::size_t numBytes)
    {
        // Null data with zero bytes passes this check; expat then finds no element and the result
        // is null.
        if (numBytes > maxDocumentBytes || (data == nullptr && numBytes > 0))
            return nullptr;

        // The deleter frees the parser on every return; the builder is declared after it, so the
        // builder goes first.
        const std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter> parser (XML_ParserCreate (nullptr));
        if (parser == nullptr)
            return nullptr;

        TreeBuilder builder (parser.get());
        // One call with isFinal set parses the whole buffer; the size fits an int because of the
        // limit checked above.
        const auto status = XML_Parse (parser.get(), static_cast<const char*> (data), (int) numBytes, XML_TRUE);

        if (status != XML_STATUS_OK || builder.hasFailed())
            return nullptr;

        return builder.takeRoot();
    }

    std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        if (platform::readRegularFile (file, bytes, maxDocumentBytes) != platform::FileProblem::none)
            return nullptr;

        return parse (bytes.getData(), bytes.getSize());
    }
}
