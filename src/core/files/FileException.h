#pragma once

#include <juce_core/juce_core.h>

#include <exception>

/**
    A failure to read or write one of the controllers' data files. It carries
    the localisation key of the message ("Exception_File_ReadError" ...); the
    file commands catch it and show the key's text.
*/
class FileException : public std::exception
{
public:
    explicit FileException (const juce::String& messageKeyToUse) : messageKey (messageKeyToUse) {}
    ~FileException() override = default;

    FileException (const FileException&) = default;
    FileException& operator= (const FileException&) = default;

    /** The localisation key of the error. */
    const juce::String& getMessageKey() const noexcept { return messageKey; }

    /** The key as UTF-8, for code that only knows std::exception. */
    const char* what() const noexcept override { return messageKey.toRawUTF8(); }

private:
    juce::String messageKey;
};

/** The localisation keys the data files use. */
namespace FileErrorKeys
{
    inline constexpr const char* readError = "Exception_File_ReadError";
    inline constexpr const char* writeError = "Exception_File_WriteError";
    inline constexpr const char* invalidHeader = "Exception_File_InvalidHeader";
    inline constexpr const char* dataSizeError = "Exception_File_DataSizeError";
    inline constexpr const char* unexpectedEoF = "Exception_File_UnexpectedEoF";
    inline constexpr const char* failedToOpen = "Exception_File_FailedToOpen";
    inline constexpr const char* internalError = "Common_InternalError";
}
