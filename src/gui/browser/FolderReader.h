#pragma once

#include <juce_events/juce_events.h>

#include <memory>
#include <vector>

/**
    Reads the file browser's folders on one background thread, the framework
    time-slice thread "PlavionBrowserFileTreeThread", and hands what it found
    to the message thread (FolderContents).

    Nothing on the message thread ever waits for a reading: a reading that is
    no longer wanted (the root changed, the browser goes) is told to stop and
    is deleted once the thread has let go of it, so a folder on a slow or
    hanging drive costs the message thread nothing. Only the destructor waits,
    without a time limit, for the thread to end: a thread killed in the middle
    of a reading would leave its directory handle and the locks it holds
    broken.

    The filter is asked on the reader thread and must outlive the reader.
    Message thread only, except where said.
*/
class FolderReader : private juce::Timer
{
public:
    static constexpr const char* threadName = "PlavionBrowserFileTreeThread";

    explicit FolderReader (const juce::FileFilter& filter);
    ~FolderReader() override;

    juce::TimeSliceThread& getThread() noexcept { return thread; }

    /** Readings that were told to stop and that the thread has not let go of
        yet (tests). */
    int getNumRetiring() const noexcept { return (int) retiring.size(); }

    class Scan;

private:
    friend class FolderContents;

    Scan& startScan (const juce::File& folder, juce::AsyncUpdater& listener);
    void requestPass (Scan& scan, unsigned pass);
    void retire (Scan& scan);
    void deleteReleasedScans();
    void timerCallback() override;

    const juce::FileFilter& filter;
    juce::TimeSliceThread thread { threadName };
    std::vector<std::unique_ptr<Scan>> scans; // every scan the reader made and has not deleted
    std::vector<Scan*> retiring; // told to stop, maybe still held by the thread

    JUCE_DECLARE_NON_COPYABLE (FolderReader)
};

/**
    One folder as the browser lists it: its sub-folders and the files the
    filter accepts (hidden ones left out), folders first, then by name in
    natural order. The list belongs to the message thread and changes only
    there; every change is announced with a synchronous change message.

    A new object starts reading at once. refresh() reads the folder again:
    new names appear as they are found, names that are gone disappear when the
    reading ends, and names still there keep their place, so a view of the
    list need not start over.
*/
class FolderContents : public juce::ChangeBroadcaster,
                       private juce::AsyncUpdater
{
public:
    struct Entry
    {
        juce::String name;
        bool isDirectory = false;
        unsigned pass = 0; ///< the last reading that found it

        bool sameAs (const Entry& other) const noexcept { return isDirectory == other.isDirectory && name == other.name; }
    };

    /** The list's order: folders first, then natural order of the names
        ignoring case, then exact order. */
    static bool comesBefore (const Entry& a, const Entry& b);

    FolderContents (FolderReader& reader, const juce::File& folder);
    ~FolderContents() override;

    const juce::File& getFolder() const noexcept { return folder; }
    int getNumEntries() const noexcept { return (int) entries.size(); }
    const Entry& getEntry (int index) const { return entries[(size_t) index]; }
    juce::File getFile (int index) const { return folder.getChildFile (getEntry (index).name); }

    /** True until the current reading has ended and its findings are in the list. */
    bool isStillLoading() const noexcept { return loading; }

    /** Reads the folder again. */
    void refresh();

private:
    void handleAsyncUpdate() override;
    bool mergeIn (std::vector<Entry>& found);
    bool removeNotFound();

    FolderReader& reader;
    const juce::File folder;
    FolderReader::Scan& scan;
    std::vector<Entry> entries;
    unsigned pass = 1;
    bool loading = true;

    JUCE_DECLARE_NON_COPYABLE (FolderContents)
};
