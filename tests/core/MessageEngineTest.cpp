/*
 * Checks how MessageEngine delivers Message4Param payloads to registered juce::MessageListener
 * objects. Each fixture test acquires the shared engine in SetUp and releases it in TearDown. It
 * registers Recorder listeners that append (listener id, message type) pairs to one shared
 * journal, then compares the journal with the order it expects. Posted messages arrive only after
 * the test pumps the message loop through test_support, while sendNow delivers within the call.
 * Each fixture test removes its listeners before they go out of scope.
 */
#include "core/MessageEngine.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
    // Records what it hears, in a journal shared by all recorders of a test.
    struct Recorder : juce::MessageListener
    {
        // Holds a reference to the journal, so the vector must outlive the recorder; the fixture's
        // journal member does.
        Recorder (std::vector<std::pair<int, int>>& journalIn, int idIn) : journal (journalIn), id (idIn) {}

        // Only Message4Param payloads are journaled, and other messages leave no entry. The entry
        // is written before onMessage runs, so a callback that removes listeners still leaves its
        // own entry.
        void handleMessage (const juce::Message& m) override
        {
            if (auto* p = dynamic_cast<const Message4Param*> (&m))
            {
                journal.emplace_back (id, p->type);
                if (onMessage)
                    onMessage (*p);
            }
        }

        std::vector<std::pair<int, int>>& journal;
        int id;
        // Optional hook run after journaling; tests use it to change the listener list while a
        // broadcast is in progress.
        std::function<void (const Message4Param&)> onMessage;
    };

    struct EngineFixture : ::testing::Test
    {
        // Each test takes its own reference on the shared engine here and gives it back in
        // TearDown.
        void SetUp() override { engine = MessageEngine::acquire(); }
        void TearDown() override { MessageEngine::release(); }

        MessageEngine* engine = nullptr;
        std::vector<std::pair<int, int>> journal;
    };

    // A payload whose deletion the test can see.
    struct TrackedMessage : Message4Param
    {
        // Sets the referenced flag in its destructor, so a test can see when the engine deletes
        // the payload.
        TrackedMessage (int messageType, bool& deletedIn) : Message4Param (messageType), deleted (deletedIn) {}
        ~TrackedMessage() override { deleted = true; }
        bool& deleted;
    };
}

TEST_F (EngineFixture, BroadcastsReachListenersInRegistrationAndPostingOrder)
{
    Recorder a (journal, 1), b (journal, 2);
    engine->addListener (&a);
    engine->addListener (&b);

    // Passing a as sender does not exclude it: the expected journal has a hearing type 4.
    postMessage (new Message4Param (4), &a); // the sender hears it too
    postMessage (new Message4Param (9));
    // Posting is asynchronous, so the test pumps until both messages have reached both listeners,
    // which is four entries.
    test_support::pumpUntil ([&] { return journal.size() == 4; });

    // Within each message the order is registration order (a before b); across messages it is
    // posting order (4 before 9).
    const std::vector<std::pair<int, int>> expected { { 1, 4 }, { 2, 4 }, { 1, 9 }, { 2, 9 } };
    EXPECT_EQ (journal, expected);

    journal.clear();
    // The first removal reports success; the second reports that a was no longer registered.
    EXPECT_TRUE (engine->removeListener (&a));
    EXPECT_FALSE (engine->removeListener (&a));
    postMessage (new Message4Param (1));
    test_support::pumpUntil ([&] { return ! journal.empty(); });
    test_support::deliverPosted();
    // Only b is left, so the broadcast of type 1 must give exactly one entry.
    EXPECT_EQ (journal, (std::vector<std::pair<int, int>> { { 2, 1 } }));
    engine->removeListener (&b);
}

TEST_F (EngineFixture, SendNowDeliversAtOnceAndDeletesBeforeReturning)
{
    Recorder a (journal, 1);
    engine->addListener (&a);

    bool deleted = false;
    // No sender. The journal and flag are checked straight after the call without pumping, so both
    // delivery and deletion must happen inside sendNow.
    engine->sendNow (new TrackedMessage (14, deleted), nullptr);
    EXPECT_EQ (journal, (std::vector<std::pair<int, int>> { { 1, 14 } }));
    EXPECT_TRUE (deleted);
    engine->removeListener (&a);
}

TEST_F (EngineFixture, AListenerRemovedDuringDeliveryHearsNothingMore)
{
    Recorder a (journal, 1), b (journal, 2), c (journal, 3);
    engine->addListener (&a);
    engine->addListener (&b);
    engine->addListener (&c);

    // a removes itself and b while the broadcast is under way; c must still hear it once.
    a.onMessage = [&] (const Message4Param&) { engine->removeListener (&a); engine->removeListener (&b); };
    // a hears type 1 and removes a and b. b, removed before its turn, is skipped, and c still
    // hears the message exactly once.
    engine->sendNow (new Message4Param (1), nullptr);
    EXPECT_EQ (journal, (std::vector<std::pair<int, int>> { { 1, 1 }, { 3, 1 } }));

    // A listener that removes only itself must not make the next one miss it.
    journal.clear();
    Recorder d (journal, 4);
    engine->addListener (&d);
    c.onMessage = [&] (const Message4Param&) { engine->removeListener (&c); };
    // c removes itself during its turn; d, registered after c, must still be reached.
    engine->sendNow (new Message4Param (2), nullptr);
    EXPECT_EQ (journal, (std::vector<std::pair<int, int>> { { 3, 2 }, { 4, 2 } }));
    engine->removeListener (&d);
}

TEST_F (EngineFixture, DirectedPostReachesOnlyItsTarget)
{
    Recorder a (journal, 1), b (journal, 2);
    engine->addListener (&a);
    engine->addListener (&b);
    // postTo delivers to b alone; a, though registered, gets nothing.
    engine->postTo (&b, new Message4Param (8));
    test_support::pumpUntil ([&] { return ! journal.empty(); });
    test_support::deliverPosted();
    EXPECT_EQ (journal, (std::vector<std::pair<int, int>> { { 2, 8 } }));
    engine->removeListener (&a);
    engine->removeListener (&b);
}

TEST_F (EngineFixture, PostsFromSeveralThreadsAllArriveInEachThreadsOrder)
{
    // 4 threads of 200 posts each, 800 messages in all.
    constexpr int threads = 4, perThread = 200;
    std::vector<std::pair<int, int>> seen;
    struct Sink : juce::MessageListener
    {
        explicit Sink (std::vector<std::pair<int, int>>& s) : out (s) {}
        void handleMessage (const juce::Message& m) override
        {
            if (auto* p = dynamic_cast<const Message4Param*> (&m))
                out.emplace_back (p->param1, p->param2);
        }
        std::vector<std::pair<int, int>>& out;
    } sink (seen);
    engine->addListener (&sink);

    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t)
        posters.emplace_back ([t] {
            for (int i = 0; i < perThread; ++i)
                postMessage (new Message4Param (7, t, i));
        });
    for (auto& p : posters)
        p.join();

    // Waits for all 800 messages; none may be lost.
    ASSERT_TRUE (test_support::pumpUntil ([&] { return seen.size() == (size_t) (threads * perThread); }));
    std::vector<int> last (threads, -1);
    for (auto [t, i] : seen)
    {
        // Each thread's sequence numbers must arrive as 0, 1, 2 and so on, with no gap or
        // reordering. Messages from different threads may interleave freely.
        EXPECT_EQ (i, last[(size_t) t] + 1);
        last[(size_t) t] = i;
    }
    engine->removeListener (&sink);
}

TEST (MessageEngineAbsent, PostWithoutAnEngineDropsTheMessage)
{
    // No fixture here, so no engine has been acquired.
    ASSERT_EQ (MessageEngine::peek(), nullptr);
    bool deleted = false;
    struct Tracked : Message4Param
    {
        explicit Tracked (bool& d) : Message4Param (1), flag (d) {}
        ~Tracked() override { flag = true; }
        bool& flag;
    };
    // With no engine the message cannot be delivered; the destructor flag shows it was deleted
    // within postMessage.
    postMessage (new Tracked (deleted));
    EXPECT_TRUE (deleted);
}
