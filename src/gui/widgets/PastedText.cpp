#include "gui/widgets/PastedText.h"

#include "platform/OutsideText.h"

namespace pasted_text
{
    namespace
    {
        struct OutsideTextFilter final : juce::TextEditor::InputFilter
        {
            juce::String filterNewText (juce::TextEditor&, const juce::String& newInput) override
            {
                // The string holds the bytes as the framework took them,
                // ended by a zero byte; only they are read, never walked as
                // characters.
                return platform::textFromOutsideString (newInput.toRawUTF8());
            }
        };

        OutsideTextFilter& sharedFilter()
        {
            static OutsideTextFilter filter;
            return filter;
        }

        struct LabelEditors final : juce::Label::Listener
        {
            void labelTextChanged (juce::Label*) override {}
            void editorShown (juce::Label*, juce::TextEditor& editor) override { readAsOutsideText (editor); }
        };
    }

    void readAsOutsideText (juce::TextEditor& field)
    {
        field.setInputFilter (&sharedFilter(), false);
    }

    void readAsOutsideText (juce::Label& label)
    {
        static LabelEditors editors;
        label.addListener (&editors);
    }
}
