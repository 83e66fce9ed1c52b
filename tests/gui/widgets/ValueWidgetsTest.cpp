#include "gui/widgets/ParameterSlider.h"
#include "gui/widgets/WheelSupportedComboBox.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
    void wheelOn (juce::Component& target, float deltaY, juce::Component* eventComponent = nullptr)
    {
        auto& source = eventComponent != nullptr ? *eventComponent : target;
        const auto now = juce::Time::getCurrentTime();
        const juce::Point<float> where (2.0f, 2.0f);
        juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), where, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                &source, &source, now, where, now, 0, false);
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        target.mouseWheelMove (event, details);
    }

    struct ChangeCounter : public juce::Slider::Listener, public juce::ComboBox::Listener
    {
        void sliderValueChanged (juce::Slider*) override { ++changes; }
        void comboBoxChanged (juce::ComboBox*) override { ++changes; }
        int changes = 0;
    };

    juce::Label* textBoxOf (juce::Slider& slider)
    {
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return nullptr;
    }

    void makeNumberField (ParameterSlider& slider, double minimum, double maximum, double interval, double value)
    {
        slider.setSliderStyle (juce::Slider::IncDecButtons);
        slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 50, 20);
        slider.setRange (minimum, maximum, interval);
        slider.setValue (value, juce::dontSendNotification);
        slider.setSize (100, 20);
    }
}

TEST (ParameterSliderTest, WheelStepsOncePerEventWithinTheRange)
{
    struct Case
    {
        const char* name;
        double minimum, maximum, interval, start;
        float delta;
        double expected;
    };
    const Case cases[] = {
        { "up", 0, 10, 1, 5, 1.0f, 6 },
        { "down", 0, 10, 1, 5, -1.0f, 4 },
        { "large delta is one step", 0, 10, 1, 5, 8.0f, 6 },
        { "up at maximum", 0, 10, 1, 10, 1.0f, 10 },
        { "down at minimum", 0, 10, 1, 0, -1.0f, 0 },
        { "zero delta", 0, 10, 1, 5, 0.0f, 5 },
        { "down snaps to the step below", 0, 10, 2, 4, -1.0f, 2 },
        { "up snaps to the step above", 0, 10, 2, 4, 1.0f, 6 },
        { "negative range down", -64, 63, 1, -63, -1.0f, -64 },
    };

    for (const auto& c : cases)
    {
        ParameterSlider slider ("Slider");
        makeNumberField (slider, c.minimum, c.maximum, c.interval, c.start);
        ChangeCounter counter;
        slider.addListener (&counter);

        wheelOn (slider, c.delta);
        EXPECT_EQ (slider.getValue(), c.expected) << c.name;

        // The page hears of the change after the wheel event, as after a click.
        EXPECT_EQ (counter.changes, 0) << c.name;
        test_support::deliverPosted();
        EXPECT_EQ (counter.changes, c.expected != c.start ? 1 : 0) << c.name;
        slider.removeListener (&counter);
    }
}

TEST (ParameterSliderTest, WheelIsIgnoredWhenDisabledOrMeantForAnotherComponent)
{
    ParameterSlider slider ("Slider");
    makeNumberField (slider, 0, 10, 1, 5);
    juce::Component other;

    wheelOn (slider, 1.0f, &other);
    EXPECT_EQ (slider.getValue(), 5);

    slider.setEnabled (false);
    wheelOn (slider, 1.0f);
    EXPECT_EQ (slider.getValue(), 5);
}

TEST (ParameterSliderTest, HiddenValueTextBlanksTheTextBoxButKeepsTheValue)
{
    ParameterSlider slider ("Slider");
    makeNumberField (slider, 0, 127, 1, 64);
    EXPECT_EQ (slider.getName(), "Slider");
    EXPECT_TRUE (slider.isValueTextVisible());

    auto* textBox = textBoxOf (slider);
    ASSERT_NE (textBox, nullptr);
    EXPECT_EQ (textBox->getText(), "64");

    slider.setValueTextVisible (false);
    EXPECT_FALSE (slider.isValueTextVisible());
    EXPECT_EQ (textBox->getText(), "");
    EXPECT_EQ (slider.getTextFromValue (64), "");
    EXPECT_EQ (slider.getValue(), 64);

    // The buttons and the wheel still change the value while its text is hidden.
    wheelOn (slider, 1.0f);
    EXPECT_EQ (slider.getValue(), 65);
    EXPECT_EQ (textBox->getText(), "");

    slider.setValueTextVisible (true);
    EXPECT_EQ (textBox->getText(), "65");
}

TEST (WheelSupportedComboBoxTest, WheelDownMovesToTheNextItemAndUpToThePrevious)
{
    struct Case
    {
        const char* name;
        int startIndex;
        float delta;
        int expected;
    };
    const Case cases[] = {
        { "down from no selection selects the first", -1, -1.0f, 0 },
        { "up from no selection does nothing", -1, 1.0f, -1 },
        { "down", 1, -1.0f, 2 },
        { "up", 1, 1.0f, 0 },
        { "down at the last item", 2, -1.0f, 2 },
        { "up at the first item", 0, 1.0f, 0 },
        { "large delta is one step", 0, -6.0f, 1 },
        { "zero delta", 1, 0.0f, 1 },
    };

    for (const auto& c : cases)
    {
        WheelSupportedComboBox combo ("Combo");
        combo.addItemList ({ "one", "two", "three" }, 1);
        combo.setSelectedItemIndex (c.startIndex, juce::dontSendNotification);
        ChangeCounter counter;
        combo.addListener (&counter);

        wheelOn (combo, c.delta);
        EXPECT_EQ (combo.getSelectedItemIndex(), c.expected) << c.name;
        test_support::deliverPosted();
        EXPECT_EQ (counter.changes, c.expected != c.startIndex ? 1 : 0) << c.name;
        combo.removeListener (&counter);
    }
}

TEST (WheelSupportedComboBoxTest, DisabledComboIgnoresWheelAndKeysButKeysTravelOn)
{
    WheelSupportedComboBox combo ("Combo");
    EXPECT_EQ (combo.getName(), "Combo");
    combo.addItemList ({ "one", "two", "three" }, 1);
    combo.setSelectedItemIndex (1, juce::dontSendNotification);
    const juce::KeyPress down (juce::KeyPress::downKey);

    // Enabled: the key moves the selection, yet is reported unused.
    EXPECT_FALSE (combo.keyPressed (down));
    EXPECT_EQ (combo.getSelectedItemIndex(), 2);

    combo.setEnabled (false);
    EXPECT_FALSE (combo.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    wheelOn (combo, 1.0f);
    EXPECT_EQ (combo.getSelectedItemIndex(), 2);

    combo.setEnabled (true);
    juce::Component other;
    wheelOn (combo, 1.0f, &other);
    EXPECT_EQ (combo.getSelectedItemIndex(), 2);
}
