#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/**
    The core's reference-counted singleton. Each type T has its own instance
    pointer, count and critical section; the first acquire creates the object,
    the last release deletes it.

    Use it as a base: class PreferencesData : public CVWBSingleton<PreferencesData>.
    Code that only uses a service calls peek() and treats null as "not
    available".
*/
template <typename T>
class CVWBSingleton
{
public:
    static T* acquire()
    {
        const juce::ScopedLock sl (lock);
        if (count == 0 && instance == nullptr)
        {
            try
            {
                instance = factory ? factory() : new T();
            }
            catch (...)
            {
                instance = nullptr;
            }
            if (instance == nullptr)
                return nullptr;
        }
        ++count;
        return instance;
    }

    static void release()
    {
        T* toDelete = nullptr;
        {
            const juce::ScopedLock sl (lock);
            if (count <= 0)
                return;
            if (--count == 0)
            {
                toDelete = instance;
                instance = nullptr;
            }
        }
        delete toDelete;
    }

    static T* peek() noexcept { return instance; }

    static int getReferenceCount()
    {
        const juce::ScopedLock sl (lock);
        return count;
    }

    /** Replaces how the next instance is made; a factory that throws or returns
        null makes acquire fail. Pass nullptr to go back to plain construction.
        Only tests use this, to boot with a service missing. */
    static void setFactoryForTesting (std::function<T*()> f)
    {
        const juce::ScopedLock sl (lock);
        factory = std::move (f);
    }

protected:
    CVWBSingleton() = default;
    ~CVWBSingleton() = default;

private:
    static inline T* instance = nullptr;
    static inline int count = 0;
    static inline juce::CriticalSection lock;
    static inline std::function<T*()> factory;
};
