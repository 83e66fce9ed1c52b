#include "gui/browser/FolderReader.h"

#include "platform/FileNames.h"

#include <algorithm>
#include <atomic>

namespace
{
    // One time slice reads for about this long before it hands its findings
    // over, so a big folder fills the view in steps and a stop request is
    // seen soon.
    constexpr juce::uint32 sliceMilliseconds = 40;

    // How often an idle reading looks whether it is wanted again; a request
    // wakes it at once, so this only bounds how long a lost wake-up could last.
    constexpr int idleMilliseconds = 5000;

    // How often the reader looks for stopped readings to delete.
    constexpr int retireCheckMilliseconds = 100;
}

//==============================================================================
/** One folder's reading. Its results and requests pass under its own lock;
    the directory iterator belongs to the reader thread alone. */
class FolderReader::Scan : public juce::TimeSliceClient
{
public:
    struct Result
    {
        unsigned pass = 0;
        std::vector<FolderContents::Entry> found;
        bool finished = false;
    };

    Scan (const juce::File& folderToRead, const juce::FileFilter& filterToUse, juce::AsyncUpdater& listenerToUse)
        : folder (folderToRead), filter (filterToUse), listener (&listenerToUse)
    {
    }

    // Message thread ------------------------------------------------------------
    /** Asks for a new reading from the start. */
    void requestPass (unsigned newPass)
    {
        const juce::ScopedLock sl (lock);
        requestedPass = newPass;
        restartRequested = true;
        interrupted = true;
    }

    /** No more notices, and the next time slice leaves the thread. */
    void detach()
    {
        const juce::ScopedLock sl (lock);
        listener = nullptr;
        interrupted = true;
    }

    /** What was found since the last call. */
    Result take()
    {
        const juce::ScopedLock sl (lock);
        Result taken;
        taken.pass = published.pass;
        taken.finished = published.finished;
        taken.found.swap (published.found);
        published.finished = false;
        return taken;
    }

    // Reader thread ------------------------------------------------------------
    int useTimeSlice() override
    {
        {
            const juce::ScopedLock sl (lock);

            if (listener == nullptr)
                return -1; // stopped: the thread lets go of it

            if (restartRequested)
            {
                restartRequested = false;
                interrupted = false;
                pass = requestedPass;
                published = { pass, {}, false };
                iterator.reset();
                reading = true;
            }
        }

        if (! reading)
            return idleMilliseconds;

        std::vector<FolderContents::Entry> found;
        const bool finished = readSome (found);

        const juce::ScopedLock sl (lock);

        // Findings of a reading that has been stopped or restarted meanwhile
        // are stale.
        if (listener == nullptr || restartRequested)
            return 0;

        published.found.insert (published.found.end(), std::make_move_iterator (found.begin()),
                                std::make_move_iterator (found.end()));
        published.finished = finished;
        listener->triggerAsyncUpdate();
        return finished ? idleMilliseconds : 0;
    }

private:
    /** Reads entries for one slice; true when the folder has been read to its end. */
    bool readSome (std::vector<FolderContents::Entry>& found)
    {
        const auto start = juce::Time::getMillisecondCounter();

        // Opening the folder may itself take long on a slow drive; it happens
        // here, on the reader thread. A folder whose name is not text lists
        // nothing: its path could only lead to another one.
        if (iterator == nullptr)
        {
            if (platform::pathHasNameNotText (folder))
            {
                reading = false;
                return true;
            }

            iterator = std::make_unique<juce::RangedDirectoryIterator> (folder, false, "*",
                                                                        juce::File::findFilesAndDirectories
                                                                            | juce::File::ignoreHiddenFiles);
        }

        const juce::RangedDirectoryIterator end;

        while (! interrupted.load())
        {
            if (*iterator == end)
            {
                iterator.reset();
                reading = false;
                return true;
            }

            const auto file = (*iterator)->getFile();
            const bool isDirectory = (*iterator)->isDirectory();
            ++(*iterator);

            if (isDirectory ? filter.isDirectorySuitable (file) : filter.isFileSuitable (file))
                found.push_back ({ file.getFileName(), isDirectory, pass });

            if (juce::Time::getMillisecondCounter() - start >= sliceMilliseconds)
                break;
        }

        return false;
    }

    const juce::File folder;
    const juce::FileFilter& filter;

    juce::CriticalSection lock;
    juce::AsyncUpdater* listener; // guarded by lock; null once detached
    bool restartRequested = true; // guarded by lock
    unsigned requestedPass = 1; // guarded by lock
    Result published; // guarded by lock
    std::atomic<bool> interrupted { false }; // a request is waiting: end the slice

    // Reader thread only.
    std::unique_ptr<juce::RangedDirectoryIterator> iterator;
    unsigned pass = 0;
    bool reading = false;
};

//==============================================================================
FolderReader::FolderReader (const juce::FileFilter& filterToUse)
    : filter (filterToUse)
{
}

FolderReader::~FolderReader()
{
    stopTimer();

    for (auto& scan : scans)
        scan->detach();

    thread.stopThread (-1);
    retiring.clear();
    scans.clear();
}

FolderReader::Scan& FolderReader::startScan (const juce::File& folder, juce::AsyncUpdater& listener)
{
    scans.push_back (std::make_unique<Scan> (folder, filter, listener));
    auto& scan = *scans.back();
    thread.addTimeSliceClient (&scan);

    if (! thread.isThreadRunning())
        thread.startThread();

    return scan;
}

void FolderReader::requestPass (Scan& scan, unsigned pass)
{
    scan.requestPass (pass);
    thread.moveToFrontOfQueue (&scan);
}

void FolderReader::retire (Scan& scan)
{
    scan.detach();
    retiring.push_back (&scan);
    deleteReleasedScans();

    if (! retiring.empty())
        startTimer (retireCheckMilliseconds);
}

void FolderReader::deleteReleasedScans()
{
    // A stopped scan leaves the thread's list when its slice returns, in the
    // same step in which the thread stops calling it: once the list no
    // longer holds it, nothing touches it again.
    for (auto it = retiring.begin(); it != retiring.end();)
    {
        auto* scan = *it;

        if (thread.contains (scan))
        {
            ++it;
            continue;
        }

        it = retiring.erase (it);
        scans.erase (std::find_if (scans.begin(), scans.end(), [scan] (auto& s) { return s.get() == scan; }));
    }
}

void FolderReader::timerCallback()
{
    deleteReleasedScans();

    if (retiring.empty())
        stopTimer();
}

//==============================================================================
bool FolderContents::comesBefore (const Entry& a, const Entry& b)
{
    if (a.isDirectory != b.isDirectory)
        return a.isDirectory;

    if (const int natural = a.name.compareNatural (b.name); natural != 0)
        return natural < 0;

    return a.name.compare (b.name) < 0;
}

FolderContents::FolderContents (FolderReader& readerToUse, const juce::File& folderToRead)
    : reader (readerToUse),
      folder (folderToRead),
      scan (reader.startScan (folder, *this))
{
}

FolderContents::~FolderContents()
{
    reader.retire (scan);
    cancelPendingUpdate();
}

void FolderContents::refresh()
{
    ++pass;
    loading = true;
    reader.requestPass (scan, pass);
}

void FolderContents::handleAsyncUpdate()
{
    auto result = scan.take();

    if (result.pass != pass)
        return; // left over from a reading that was restarted

    bool changed = mergeIn (result.found);

    if (result.finished)
    {
        changed = removeNotFound() || changed;
        loading = false;
    }

    if (changed)
        sendSynchronousChangeMessage();
}

bool FolderContents::mergeIn (std::vector<Entry>& found)
{
    if (found.empty())
        return false;

    // Sort what came in, then merge it with the sorted list in one pass: a
    // folder of many thousand files arrives in many steps, and inserting each
    // name on its own would cost the message thread time in proportion to
    // the square of the folder's size.
    std::sort (found.begin(), found.end(), comesBefore);

    std::vector<Entry> merged;
    merged.reserve (entries.size() + found.size());

    bool added = false;
    auto known = entries.begin();
    auto fresh = found.begin();

    while (known != entries.end() || fresh != found.end())
    {
        if (fresh == found.end() || (known != entries.end() && comesBefore (*known, *fresh)))
        {
            merged.push_back (std::move (*known++));
        }
        else if (known == entries.end() || comesBefore (*fresh, *known))
        {
            merged.push_back (std::move (*fresh++));
            added = true;
        }
        else
        {
            known->pass = pass;
            merged.push_back (std::move (*known++));
            ++fresh;
        }
    }

    entries.swap (merged);
    return added;
}

bool FolderContents::removeNotFound()
{
    const auto sizeBefore = entries.size();
    entries.erase (std::remove_if (entries.begin(), entries.end(), [this] (const Entry& e) { return e.pass != pass; }),
                   entries.end());
    return entries.size() != sizeBefore;
}
