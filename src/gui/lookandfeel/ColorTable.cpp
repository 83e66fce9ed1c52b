/*
 * Lazily creates the one colour table behind an atomic pointer. The first check runs without a
 * lock; creation happens under a lock and is checked again there. The destructor clears the
 * pointer only if it still refers to this object.
 */
#include "gui/lookandfeel/ColorTable.h"

std::atomic<ColorTable*> ColorTable::instance { nullptr };

namespace
{
    // Made by a static initialiser so that it exists before any thread can ask
    // for the table.
    juce::CriticalSection creationLock;
    bool creationUnderWay = false;
} // namespace

ColorTable::ColorTable()
    : colours { {
        juce::Colour (0xff646464),
        juce::Colour (0xff2d2d2d),
        juce::Colour (0xff1a1a1a),
        juce::Colour (0xffa2b334),
        juce::Colour (0xff1a1a1a),
        juce::Colour (0xffffffff),
        juce::Colour (0xff42a2c8),
        juce::Colour (0xffffffff),
        juce::Colour (0xffdce442),
        juce::Colour (0xffdce442),
        juce::Colour (0xff2d2d2d),
        juce::Colour (0xff000000),
        juce::Colour (0xff404040),
        juce::Colour (0xffff0000),
    } }
{
}

ColorTable::~ColorTable()
{
    auto* self = this;
    // Clears the pointer only if it still points at this object, so a newer instance is left
    // registered.
    instance.compare_exchange_strong (self, nullptr);
}

ColorTable* ColorTable::getInstance()
{
    if (auto* existing = instance.load())
        return existing;

    const juce::ScopedLock sl (creationLock);
    // The flag guards against a same-thread re-entry while the constructor runs, which the
    // re-entrant lock would otherwise let through; such a call gets null back.
    if (instance.load() == nullptr && ! creationUnderWay)
    {
        creationUnderWay = true;
        instance.store (new ColorTable());
        creationUnderWay = false;
    }
    return instance.load();
}
