#include "app/Application.h"
#include "platform/OutsideText.h"
#include "platform/SanitizerDefaults.h"
#include "platform/WebViewChild.h"

#include <string>
#include <vector>

JUCE_CREATE_APPLICATION_DEFINE (Application)

// As the framework's own main, with the web view's child prepared first.
int main (int argc, char* argv[])
{
    platform::prepareWebViewChildProcess (argc, argv);

    // The framework makes its command line of the arguments' bytes as they
    // stand, and a file name that is not text would be read past its end.
    // It gets each argument as text, its bad bytes marked: the file is then
    // named in words when it cannot be opened.
    std::vector<std::string> texts;
    for (int i = 0; i < argc; ++i)
        texts.push_back (platform::textFromOutsideString (argv[i]).toStdString());

    std::vector<const char*> arguments;
    for (const auto& text : texts)
        arguments.push_back (text.c_str());
    arguments.push_back (nullptr);

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, arguments.data());
}
