#include "app/Application.h"
#include "platform/SanitizerDefaults.h"
#include "platform/WebViewChild.h"

JUCE_CREATE_APPLICATION_DEFINE (Application)

// As the framework's own main, with the web view's child prepared first.
int main (int argc, char* argv[])
{
    platform::prepareWebViewChildProcess (argc, argv);
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
