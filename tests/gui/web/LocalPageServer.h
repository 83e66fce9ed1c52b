#pragma once

#include <juce_core/juce_core.h>

#include <map>

/**
    A minimal HTTP server on 127.0.0.1 for the web view's tests: it answers
    GET requests for the pages it was given and 404 for everything else, one
    connection at a time, and remembers which paths were asked for.
*/
class LocalPageServer : private juce::Thread
{
public:
    /** Pages by path ("/page.html"); their bodies are sent as text/html. */
    explicit LocalPageServer (std::map<juce::String, juce::String> pages);
    ~LocalPageServer() override;

    /** False when no port could be opened. */
    bool isRunning() const noexcept { return port > 0; }

    /** "http://127.0.0.1:<port>" followed by the path. */
    juce::String urlOf (const juce::String& path) const;

    juce::StringArray getRequestedPaths() const;

private:
    void run() override;
    void answer (juce::StreamingSocket& connection);

    std::map<juce::String, juce::String> pages;
    juce::StreamingSocket listener;
    int port = 0;

    mutable juce::CriticalSection lock;
    juce::StringArray requested;
};
