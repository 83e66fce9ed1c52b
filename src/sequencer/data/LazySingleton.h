#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace plavion_editor::q2150
{
    /**
        The creation rule of the step sequencer's singletons: made on first
        use under a lock of their own, published only once constructed, and a
        call made while the constructor runs (on the constructing thread) gets
        no object instead of a second one or a half-built one.

        Use it as a base: class Container : public LazySingleton<Container, false>.
        With recreateAfterDeletion false a deleted instance is never made
        again (getInstance then answers null). The destructor unpublishes the
        instance when it is the published one.
    */
    template <typename T, bool recreateAfterDeletion>
    class LazySingleton
    {
    public:
        static T* getInstance()
        {
            if (auto* existing = instance.load (std::memory_order_acquire))
                return static_cast<T*> (existing);

            const juce::ScopedLock sl (lock);

            if (auto* existing = instance.load (std::memory_order_acquire))
                return static_cast<T*> (existing);

            if (creating || (deletedOnce && ! recreateAfterDeletion))
                return nullptr;

            creating = true;
            const struct ClearFlag
            {
                ~ClearFlag() { creating = false; }
            } clearFlag;

            auto* created = new T();
            instance.store (created, std::memory_order_release);
            return created;
        }

        /** The instance if there is one; never creates it. */
        static T* peekInstance() noexcept { return static_cast<T*> (instance.load (std::memory_order_acquire)); }

        /** Deletes the instance, if any. */
        static void deleteInstance()
        {
            T* old = nullptr;
            {
                const juce::ScopedLock sl (lock);
                old = static_cast<T*> (instance.load (std::memory_order_acquire));
            }
            delete old;
        }

    protected:
        LazySingleton() = default;

        ~LazySingleton()
        {
            // Compared as the base, which is still alive here (T's part is not).
            const juce::ScopedLock sl (lock);
            LazySingleton* self = this;
            if (instance.compare_exchange_strong (self, nullptr))
                deletedOnce = true;
        }

    private:
        static inline std::atomic<LazySingleton*> instance { nullptr };
        static inline juce::CriticalSection lock;
        static inline bool creating = false;
        static inline bool deletedOnce = false;

        JUCE_DECLARE_NON_COPYABLE (LazySingleton)
    };
}
