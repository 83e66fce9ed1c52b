/*
 * Serves fixed pages over HTTP on a loopback port that the system picks. The constructor starts
 * the thread only when the listener could be bound. run() takes one connection at a time and hands
 * it to answer(), which reads the headers, records the path under the lock and writes a complete
 * response. The destructor sets the exit flag and closes the listener before stopping the thread,
 * because run() checks the flag only between connections.
 */
#include "LocalPageServer.h"

LocalPageServer::LocalPageServer (std::map<juce::String, juce::String> pagesToServe)
    : juce::Thread ("LocalPageServer"), pages (std::move (pagesToServe))
{
    // Port 0 lets the system choose a free port; if binding fails, port stays 0, isRunning()
    // reports false and no thread starts.
    if (listener.createListener (0, "127.0.0.1"))
    {
        port = listener.getBoundPort();
        startThread();
    }
}

LocalPageServer::~LocalPageServer()
{
    signalThreadShouldExit();
    listener.close();
    stopThread (5000);
}

juce::String LocalPageServer::urlOf (const juce::String& path) const
{
    return "http://127.0.0.1:" + juce::String (port) + path;
}

juce::StringArray LocalPageServer::getRequestedPaths() const
{
    const juce::ScopedLock sl (lock);
    return requested;
}

void LocalPageServer::run()
{
    while (! threadShouldExit())
    {
        std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());
        if (connection == nullptr)
            break;

        answer (*connection);
    }
}

void LocalPageServer::answer (juce::StreamingSocket& connection)
{
    juce::MemoryBlock received;
    char buffer[2048];

    // Only the request line and headers matter: read until the blank line.
    while (! received.toString().contains ("\r\n\r\n"))
    {
        // Anything but 1 (a 5-second timeout or an error) drops the connection without any
        // response.
        if (connection.waitUntilReady (true, 5000) != 1)
            return;

        const int n = connection.read (buffer, (int) sizeof (buffer), false);
        if (n <= 0)
            return;
        received.append (buffer, (size_t) n);
    }

    const auto requestLine = received.toString().upToFirstOccurrenceOf ("\r\n", false, false);
    // "GET /companion.html HTTP/1.1" gives "/companion.html"; a query string stays part of the
    // path, so it must match a key exactly.
    const auto path = requestLine.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);

    {
        const juce::ScopedLock sl (lock);
        requested.add (path);
    }

    const auto page = pages.find (path);
    const bool found = page != pages.end();
    const auto body = found ? page->second : juce::String ("not here");

    juce::String response;
    // Content-Length counts UTF-8 bytes, not characters, so non-ASCII bodies are not cut short.
    response << "HTTP/1.1 " << (found ? "200 OK" : "404 Not Found") << "\r\n"
             << "Content-Type: text/html; charset=utf-8\r\n"
             << "Content-Length: " << (int) body.getNumBytesAsUTF8() << "\r\n"
             << "Connection: close\r\n\r\n"
             << body;

    connection.write (response.toRawUTF8(), (int) response.getNumBytesAsUTF8());
}
