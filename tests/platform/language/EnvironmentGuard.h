/*
 * Test helper that changes process environment variables through set and setLocale. On destruction
 * it returns each variable it touched to the value it had before its first change, unsetting those
 * that had none.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard
{
public:
    EnvironmentGuard() = default;

    ~EnvironmentGuard()
    {
        for (auto& [name, value] : saved)
        {
            if (value)
                setenv (name.c_str(), value->c_str(), 1);
            else
                unsetenv (name.c_str());
        }
    }

    // Saves the old value before the change, so the destructor can undo it.
    void set (const std::string& name, const char* value)
    {
        remember (name);

        if (value != nullptr)
            setenv (name.c_str(), value, 1);
        else
            unsetenv (name.c_str());
    }

    /** Chooses the locale through LANG alone. */
    void setLocale (const char* lang)
    {
        // LC_ALL and LC_MESSAGES outrank LANG, so both are unset for LANG alone to decide.
        set ("LC_ALL", nullptr);
        set ("LC_MESSAGES", nullptr);
        set ("LANG", lang);
    }

    // Not copyable: a copy would restore the same variables a second time.
    EnvironmentGuard (const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator= (const EnvironmentGuard&) = delete;

private:
    void remember (const std::string& name)
    {
        // Only the first value is saved, so repeated sets still restore the value from before the
        // guard.
        if (saved.count (name) != 0)
            return;

        const char* old = std::getenv (name.c_str());
        saved[name] = old != nullptr ? std::optional<std::string> (old) : std::nullopt;
    }

    std::map<std::string, std::optional<std::string>> saved;
};
