// The companion-software web page with the system's real web view: WebKit
// runs in a child process started from this test binary, as it does from the
// editor.

#include "LocalPageServer.h"
#include "ScreenGrab.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/resources/CVWBResource.h"
#include "core/web/LicensePageAccessController.h"
#include "gui/main/CommandIds.h"
#include "gui/main/MainViewServices.h"
#include "gui/web/SoftwareLicensePageComponent.h"
#include "support/MessageLoop.h"
#include "support/MessageTypeRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

namespace
{
    /** Stands in for the core's command table: Undo, Copy and Paste with their keys. */
    struct CommandTable : juce::ApplicationCommandTarget
    {
        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
        void getAllCommands (juce::Array<juce::CommandID>& ids) override
        {
            ids.addArray ({ CommandIds::editUndo, CommandIds::editCopy, CommandIds::editPaste });
        }
        void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override
        {
            info.setInfo ("command " + juce::String (id), {}, "Edit", 0);
            const char key = id == CommandIds::editUndo ? 'z' : (id == CommandIds::editCopy ? 'c' : 'v');
            info.addDefaultKeypress (key, juce::ModifierKeys::commandModifier);
        }
        bool perform (const InvocationInfo&) override { return true; }
    };

    struct Services : MainViewServices
    {
        bool hasHost() const override { return true; }
        bool hasGuiManager() const override { return true; }
        bool hasFileManager() const override { return true; }
        bool isModalActive() const override { return modal; }
        bool areCommandsAvailable() const override { return true; }
        void registerCommandsAndMenus() override {}
        juce::ApplicationCommandTarget* getCommandTable() override { return &table; }
        juce::ApplicationCommandManager* getCommandManager() override { return &commands; }

        CommandTable table;
        juce::ApplicationCommandManager commands;
        bool modal = false;
    };

    /**
        The test's way to show a page it serves itself: this one address, and
        nothing else, loads in addition to what the program allows. Every other
        address is decided by the program, untouched.
    */
    struct LocalPageWebView : SoftwareLicensePageWebBrowser
    {
        explicit LocalPageWebView (juce::String page) : localPage (std::move (page)) {}

        bool pageAboutToLoad (const juce::String& url) override
        {
            asked.add (url);
            return url == localPage || SoftwareLicensePageWebBrowser::pageAboutToLoad (url);
        }

        void pageFinishedLoading (const juce::String& url) override { finished.add (url); }

        juce::String localPage;
        juce::StringArray asked, finished;
    };

    juce::KeyPress ctrl (char key) { return juce::KeyPress (key, juce::ModifierKeys::commandModifier, 0); }

    class WebPageFixture : public ::testing::Test
    {
    protected:
        WebPageFixture()
        {
            CVWBResource::setFactoryForTesting ([] { return new CVWBResource ("en"); });
            CVWBResource::acquire();
            MessageEngine::acquire();
            MainViewServices::install (&services);
            services.commands.registerAllCommandsForTarget (&services.table);
            services.commands.setFirstCommandTarget (&services.table);
            settingsFile = juce::File::createTempFile ("LicenseAccessURL.xml");
        }

        ~WebPageFixture() override
        {
            LicensePageAccessController::release();
            LicensePageAccessController::setFactoryForTesting (nullptr);
            settingsFile.deleteFile();
            MainViewServices::install (nullptr);
            MessageEngine::release();
            CVWBResource::release();
            CVWBResource::setFactoryForTesting (nullptr);
        }

        /** The web-page settings as a user or installer may have edited them. */
        void useSettings (const juce::String& accessUrl, const juce::StringArray& domains)
        {
            juce::String items;
            for (auto& d : domains)
                items << "<Item Value=\"" << d << "\"/>";
            settingsFile.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LicensePageAccessURL>"
                                          "<LicensePageInformationVersion Value=\"0\"/>"
                                          "<AccessURL-en Value=\""
                                          + accessUrl + "\"/><ShowInEditorDomains>" + items
                                          + "</ShowInEditorDomains></LicensePageAccessURL>\n");
            LicensePageAccessController::setFactoryForTesting ([this] { return new LicensePageAccessController (settingsFile, false); });
            LicensePageAccessController::acquire();
        }

        int commandOf (char key) { return services.commands.getKeyMappings()->findCommandForKeyPress (ctrl (key)); }

        Services services;
        juce::File settingsFile;
    };
}

//==============================================================================
TEST_F (WebPageFixture, TheViewDecidesEveryAddressAndAFailedHandOverLoadsNothing)
{
    SoftwareLicensePageWebBrowser view;
    view.setAllowedDomains ({ "software.telm.example" });

    juce::StringArray opened;
    bool openerWorks = true;
    view.setUrlOpenerForTesting ([&] (const juce::String& url) { opened.add (url); return openerWorks; });

    struct Case
    {
        const char* address;
        bool loads;
        bool handedOver;
    };
    const Case cases[] = {
        // clang-format off
        { "https://software.telm.example/index.php?hl=en", true,  false },
        { "https://dl.software.telm.example/",              true,  false },
        { "about:blank",                                    true,  false },
        { "https://other.test/download",                    false, true },
        { "http://software.telm.example/",                  false, true },
        { "https://software.telm.example@evil.test/",       false, true },
        { "javascript:alert(1)",                            false, false },
        { "data:text/html,<b>x</b>",                        false, false },
        { "file:///etc/passwd",                             false, false },
        // clang-format on
    };

    for (const auto& c : cases)
    {
        opened.clear();
        EXPECT_EQ (view.pageAboutToLoad (c.address), c.loads) << c.address;
        EXPECT_EQ (opened.size(), c.handedOver ? 1 : 0) << c.address;
        if (c.handedOver && opened.size() == 1)
        {
            EXPECT_EQ (opened[0], c.address);
        }
    }

    // The browser could not be started: the address still does not load here.
    openerWorks = false;
    opened.clear();
    EXPECT_FALSE (view.pageAboutToLoad ("https://other.test/download"));
    EXPECT_EQ (opened.size(), 1);

    // A link meant for a new window goes the same way.
    openerWorks = true;
    opened.clear();
    view.newWindowAttemptingToLoad ("https://other.test/new");
    view.newWindowAttemptingToLoad ("javascript:alert(1)");
    EXPECT_EQ (opened, juce::StringArray ("https://other.test/new"));
}

TEST_F (WebPageFixture, ThePageTakesOverCopyAndPasteUntilItCloses)
{
    useSettings ("about:blank", { "software.telm.example", "help.telm.example" });
    ASSERT_EQ (commandOf ('c'), CommandIds::editCopy);

    test_support::MessageTypeRecorder recorder;
    juce::ApplicationCommandTarget* webView = nullptr;
    {
        SoftwareLicensePageComponent page;
        webView = &page.getWebView();

        EXPECT_EQ (page.getName(), "SoftwareLicensePageComponent");
        EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 0, 620, 430));
        page.setSize (754, 576); // the main view sizes it to itself
        EXPECT_EQ (page.getCloseButton().getName(), "close button");
        EXPECT_EQ (page.getCloseButton().getButtonText(), "Close");
        EXPECT_EQ (page.getCloseButton().getBounds(), juce::Rectangle<int> (754 - 85, 576 - 39, 70, 24));
        EXPECT_EQ (page.getWebView().getBounds(), juce::Rectangle<int> (0, 0, 754, 576 - 53));
        EXPECT_EQ (page.getWebView().getAllowedDomains(), juce::StringArray ({ "software.telm.example", "help.telm.example" }));

        // Ctrl+C and Ctrl+V reach the web page; the other keys stay.
        EXPECT_EQ (commandOf ('c'), 0);
        EXPECT_EQ (commandOf ('v'), 0);
        EXPECT_EQ (commandOf ('z'), CommandIds::editUndo);
        EXPECT_EQ (services.commands.getFirstCommandTarget (CommandIds::editCopy), &page.getWebView());

        // As a command target: Copy and Paste, doing nothing themselves, off while a box is open.
        auto& target = page.getWebView();
        juce::Array<juce::CommandID> ids;
        target.getAllCommands (ids);
        EXPECT_EQ (ids, juce::Array<juce::CommandID> ({ CommandIds::editCopy, CommandIds::editPaste }));
        juce::ApplicationCommandInfo copy (CommandIds::editCopy), paste (CommandIds::editPaste);
        target.getCommandInfo (CommandIds::editCopy, copy);
        target.getCommandInfo (CommandIds::editPaste, paste);
        EXPECT_EQ (copy.shortName, "Copy");
        EXPECT_EQ (paste.shortName, "Paste");
        EXPECT_EQ (copy.categoryName, "Edit");
        EXPECT_EQ (copy.defaultKeypresses, juce::Array<juce::KeyPress> (ctrl ('c')));
        EXPECT_EQ (paste.defaultKeypresses, juce::Array<juce::KeyPress> (ctrl ('v')));
        EXPECT_EQ (copy.flags & juce::ApplicationCommandInfo::isDisabled, 0);
        EXPECT_EQ (target.getNextCommandTarget(), &services.table);

        services.modal = true;
        juce::ApplicationCommandInfo copyWhileModal (CommandIds::editCopy);
        target.getCommandInfo (CommandIds::editCopy, copyWhileModal);
        EXPECT_NE (copyWhileModal.flags & juce::ApplicationCommandInfo::isDisabled, 0);
        services.modal = false;

        page.getCloseButton().triggerClick();
        ASSERT_TRUE (test_support::pumpUntil ([&] { return ! recorder.types.empty(); }));
        EXPECT_EQ (recorder.types, std::vector<int> { MessageType::webPageClosed }) << "the core closes the page";
    }

    EXPECT_EQ (commandOf ('c'), CommandIds::editCopy) << "default keys back";
    EXPECT_EQ (commandOf ('v'), CommandIds::editPaste);
    EXPECT_EQ (commandOf ('z'), CommandIds::editUndo);
    EXPECT_NE (services.commands.getFirstCommandTarget (CommandIds::editCopy), webView);
}

TEST_F (WebPageFixture, WithoutSettingsNothingIsAllowed)
{
    SoftwareLicensePageComponent page;
    EXPECT_TRUE (page.getWebView().getAllowedDomains().isEmpty());

    juce::StringArray opened;
    page.getWebView().setUrlOpenerForTesting ([&] (const juce::String& url) { opened.add (url); return true; });
    EXPECT_FALSE (page.getWebView().pageAboutToLoad ("https://software.telm.example/"));
    EXPECT_EQ (opened, juce::StringArray ("https://software.telm.example/"));
}

//==============================================================================
namespace
{
    bool isNear (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) < 12 && std::abs (a.getGreen() - b.getGreen()) < 12
            && std::abs (a.getBlue() - b.getBlue()) < 12;
    }

    /** Keeps a picture for a person to look at when PLAVION_TEST_SCREENSHOTS names a folder. */
    void keepScreenshot (const juce::Image& image, const juce::String& name)
    {
        const auto folder = juce::SystemStats::getEnvironmentVariable ("PLAVION_TEST_SCREENSHOTS", {});
        if (folder.isEmpty() || ! image.isValid())
            return;

        const auto file = juce::File (folder).getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    /** A real click of the X server's pointer, which then goes to the screen's
        far corner: other GUI tests on the same display, running at the same
        time, get real pointer events where it rests. */
    bool clickOnScreen (juce::Point<int> at)
    {
        const auto corner = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea.getBottomRight() - juce::Point<int> (1, 1);
        juce::ChildProcess xdotool;
        juce::StringArray command;
        // No --sync: it waits for ever when the pointer is already there.
        command.addArray ({ "xdotool", "mousemove" });
        command.add (juce::String (at.x));
        command.add (juce::String (at.y));
        command.addArray ({ "click", "1", "mousemove" });
        command.add (juce::String (corner.x));
        command.add (juce::String (corner.y));
        if (! xdotool.start (command))
            return false;
        return xdotool.waitForProcessToFinish (test_support::hangMilliseconds) && xdotool.getExitCode() == 0;
    }

    // WebKit starts its web and network processes for the first page: tens
    // of seconds on a busy machine.
    constexpr int pageLoadMilliseconds = 4 * test_support::hangMilliseconds;

    const juce::Colour pageBlue (0xff1e90ff);
    const juce::Colour linkOrange (0xffff8c00);

    const char* const companionPage =
        "<!DOCTYPE html><html><head><title>Companion software</title></head>"
        "<body style=\"margin:0;background:#1e90ff\">"
        "<a id=\"out\" href=\"https://outside.example/download?file=setup\" "
        "style=\"display:block;height:120px;background:#ff8c00;color:#000;font:28px sans-serif;padding:20px\">"
        "Download the companion software</a>"
        "<p style=\"color:#fff;font:22px sans-serif;padding:20px\">Served by the test on 127.0.0.1</p>"
        "</body></html>";
}

TEST_F (WebPageFixture, TheViewRendersAServedPageAndSendsOutsideLinksToTheBrowser)
{
    LocalPageServer server (std::map<juce::String, juce::String> { { "/companion.html", companionPage } });
    ASSERT_TRUE (server.isRunning());
    const auto pageUrl = server.urlOf ("/companion.html");
    useSettings (pageUrl, { "software.telm.example" });

    auto ownView = std::make_unique<LocalPageWebView> (pageUrl);
    auto& view = *ownView;
    juce::StringArray opened;
    view.setUrlOpenerForTesting ([&] (const juce::String& url) { opened.add (url); return true; });

    // The window outlives the page, so the web view's child process leaves
    // before the window it is embedded in.
    juce::Component window;
    SoftwareLicensePageComponent page (std::move (ownView));
    window.addAndMakeVisible (page);
    // Top right, away from the centre and the top left where windows open.
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    window.setBounds (screen.getRight() - page.getWidth() - 10, 20, page.getWidth(), page.getHeight());
    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);

    ASSERT_TRUE (test_support::pumpUntil ([&] { return view.finished.contains (pageUrl); }, pageLoadMilliseconds))
        << "asked: " << view.asked.joinIntoString (", ");
    EXPECT_TRUE (server.getRequestedPaths().contains ("/companion.html"));

    // Rendered: the link's orange at the top, the page's blue below it.
    const auto viewArea = view.getScreenBounds();
    const juce::Point<int> onLink (viewArea.getX() + 100, viewArea.getY() + 60);
    const juce::Point<int> onPage (viewArea.getX() + 300, viewArea.getBottom() - 40);
    auto colourAt = [] (juce::Point<int> p) { return grabScreen ({ p.x, p.y, 1, 1 }).getPixelAt (0, 0); };

    ASSERT_TRUE (test_support::pumpUntil ([&] { return isNear (colourAt (onPage), pageBlue) && isNear (colourAt (onLink), linkOrange); }, pageLoadMilliseconds))
        << "page " << colourAt (onPage).toDisplayString (false) << ", link " << colourAt (onLink).toDisplayString (false);
    keepScreenshot (grabScreen (window.getScreenBounds()), "web-page-served.png");

    // A real click on the link: the system's browser gets it, the view stays.
    ASSERT_TRUE (clickOnScreen (onLink));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! opened.isEmpty(); }));
    EXPECT_EQ (opened, juce::StringArray ("https://outside.example/download?file=setup"));
    EXPECT_TRUE (view.asked.contains ("https://outside.example/download?file=setup"));

    // Nothing marks that nothing else loads: the view gets the time a page
    // takes to load here, and must still show the one page.
    test_support::pumpMessages (1500);
    auto loaded = view.finished;
    loaded.removeString ("about:blank"); // the view's own first page
    EXPECT_EQ (loaded, juce::StringArray (pageUrl)) << "nothing else loaded: " << view.finished.joinIntoString (", ");
    EXPECT_TRUE (isNear (colourAt (onPage), pageBlue));
    EXPECT_TRUE (isNear (colourAt (onLink), linkOrange));
    keepScreenshot (grabScreen (window.getScreenBounds()), "web-page-after-outside-link.png");
}

//==============================================================================
TEST (WebViewLibrary, OutlivesTheFrameworksShutdown)
{
    // WebKit's JavaScript engine runs a thread of its own from the moment
    // its library loads. The framework unloads the library at shutdown while
    // that thread runs on, and the program went down as it quit whenever the
    // thread woke. The shutdown runs in a process of its own, started anew.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (
        {
            {
                SoftwareLicensePageWebBrowser view;
            }
            juce::DeletedAtShutdown::deleteAll();
            std::_Exit (dlopen ("libwebkit2gtk-4.0.so", RTLD_LAZY | RTLD_NOLOAD) != nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}
