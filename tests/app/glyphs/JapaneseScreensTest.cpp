// Every screen of the editor in Japanese and in English, walked component by
// component: no text may be drawn with a face that lacks one of its
// characters (Linux has no per-glyph fallback, so such a character shows as
// an empty box), and every text must fit where it is shown, whole, at its
// font's own width.

#include "GlyphCoverage.h"
#include "support/ModelIds.h"

#include "app/Application.h"
#include "app/Host.h"
#include "app/MasterConnectionManager.h"
#include "app/MasterGuiManager.h"
#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/files/FileException.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "core/roles/GuiController.h"
#include "gui/connection/ConnectionDialog.h"
#include "gui/main/CommandIds.h"
#include "gui/main/MainComponent.h"
#include "midi/commands/ConnectionCommandBase.h"
#include "midi/commands/ConnectionPortGate.h"
#include "models/DeviceEnvironmentBuilder.h"
#include "platform/language/EnvironmentGuard.h"
#include "sequencer/gui/Q2150_CommandTarget.h"
#include "sequencer/gui/Q2150_MainComponent.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    constexpr int firstModelId = 1, lastModelId = SupportedModels::numModels - 1;
    using test_support::q2010Id;

    /** A name a user types: "new settings" in Japanese. */
    juce::String newSettings()
    {
        return juce::String (juce::CharPointer_UTF8 ("\xe6\x96\xb0\xe3\x81\x97\xe3\x81\x84\xe8\xa8\xad\xe5\xae\x9a"));
    }

    /** A folder the user named in Japanese ("screen"): the dialogs' and the
        browser's folder boxes show its path. */
    juce::File japaneseFolder (const char* what)
    {
        return test_support::uniqueTempChild (juce::String (juce::CharPointer_UTF8 ("\xe7\x94\xbb\xe9\x9d\xa2-")) + what);
    }

    /** A file the user named in Japanese ("settings"). */
    juce::String japaneseFileName()
    {
        return juce::String (juce::CharPointer_UTF8 ("\xe8\xa8\xad\xe5\xae\x9a.brasko_data"));
    }

    /** Names in letters the embedded faces lack: kanji outside JIS X 0208
        (common in family names), simplified Chinese, a kanji beyond the BMP
        and Hangul. */
    juce::StringArray namesBeyondTheEmbeddedFaces()
    {
        return { juce::String (juce::CharPointer_UTF8 ("\xe9\xab\x99\xe6\xa9\x8b\xe3\x81\xa8\xe5\xb1\xb1\xef\xa8\x91")),
                 juce::String (juce::CharPointer_UTF8 ("\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87")),
                 juce::String (juce::CharPointer_UTF8 ("\xf0\xa0\xae\xb7\xe9\x87\x8e\xe5\xae\xb6")),
                 juce::String (juce::CharPointer_UTF8 ("\xed\x95\x9c\xea\xb8\x80\xed\x8c\x8c\xec\x9d\xbc")) };
    }

    /** The runs of Latin letters in a text. */
    juce::StringArray latinWordsIn (const juce::String& text)
    {
        juce::StringArray words;
        juce::String word;
        for (const auto c : text + " ")
        {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                word << juce::String::charToString (c);
            else if (word.isNotEmpty())
            {
                words.add (word);
                word.clear();
            }
        }
        return words;
    }

    DeviceId disconnected (int modelId)
    {
        return DeviceId (modelId, false, 0, {}, 0, {}, 0, 0, 0);
    }

    template <typename T>
    T* findInside (juce::Component& c)
    {
        if (auto* found = dynamic_cast<T*> (&c))
            return found;
        for (auto* child : c.getChildren())
            if (auto* found = findInside<T> (*child))
                return found;
        return nullptr;
    }

    /** While a modal box or dialog runs its own loop: waits until it is
        ready, lets the test look at it, then closes it with result 0. */
    class ModalInspector : private juce::Timer
    {
    public:
        ModalInspector (std::function<bool (juce::Component&)> readyToUse, std::function<void (juce::Component&)> inspectToUse)
            : ready (std::move (readyToUse)), inspect (std::move (inspectToUse))
        {
            startTimer (20);
        }

        ~ModalInspector() override { stopTimer(); }

        bool hasInspected() const noexcept { return inspected; }

    private:
        void timerCallback() override
        {
            auto* modal = juce::Component::getCurrentlyModalComponent();
            if (modal == nullptr)
                return;
            if (readyAt == 0)
            {
                if (! ready (*modal) && juce::Time::getMillisecondCounter() < deadline)
                    return;
                // Drawn once for real first, as the user sees it: the paint
                // comes from the message loop, which this callback must not
                // run again itself (on Linux the framework's loop, run from
                // one of its own callbacks, refills the list of callbacks the
                // outer run is walking: a use after free).
                readyAt = juce::Time::getMillisecondCounter();
                modal->repaint();
                return;
            }
            if (juce::Time::getMillisecondCounter() - readyAt < 100)
                return;

            stopTimer();
            inspect (*modal);
            inspected = true;
            modal->exitModalState (0);
        }

        std::function<bool (juce::Component&)> ready;
        std::function<void (juce::Component&)> inspect;
        const juce::uint32 deadline = juce::Time::getMillisecondCounter() + (juce::uint32) test_support::hangMilliseconds;
        juce::uint32 readyAt = 0;
        bool inspected = false;
    };

    /** Any modal thing is ready at once. */
    bool anyModal (juce::Component&) { return true; }

    /** A command that fails at once with the mode error and its detail text,
        half-way through: the dialog then shows every text it can show. */
    class ModeErrorCommand : public ConnectionCommandBase
    {
    public:
        ModeErrorCommand() : ConnectionCommandBase (nullptr) {}

        int execute() override
        {
            setProgress (50);
            setStatusMessage (getLocalizedString ("Connection_Error_Mode"));
            setDetailMessage (getLocalizedString ("Connection_Error_ModeDetail").replace ("<BR>", "\n"));
            return 1;
        }
    };

    /** Ports that open without a device. */
    struct OpenPorts : ConnectionPortGate
    {
        void enterConnectionLock() override {}
        void exitConnectionLock() override {}
        bool openPorts (const DeviceId*) override { return true; }
        void closePorts() override {}
    };

    struct Screens : ::testing::Test
    {
        explicit Screens (const char* localeToUse) { locale.setLocale (localeToUse); }

        void SetUp() override
        {
            // The framework caches faces by name: nothing may be left from a
            // lookup made for another language.
            juce::Typeface::clearTypefaceCache();
            ASSERT_TRUE (Application::bootCore());
            host = Host::peek();
            gui = host->getMasterGuiManager();
            gui->setQuitHandler ([] {});
            PreferencesData::peek()->setMidiPortManualSetting (true);
            PreferencesData::peek()->setEnableAutoReceive (false);

            ASSERT_TRUE (host->start (juce::File()));
            ASSERT_TRUE (test_support::pumpUntil ([&] { return ! host->isBooting(); }));
            test_support::deliverPosted();
        }

        void TearDown() override
        {
            while (Host::peek() != nullptr)
                Host::release();
            juce::Typeface::clearTypefaceCache();
        }

        /** The road of the device select page (message 14). */
        void chooseDevice (int modelId)
        {
            MessageEngine::peek()->sendNow (new Message4Param (MessageType::deviceChosen, 0, 0, new DeviceId (disconnected (modelId))), nullptr);
            test_support::deliverPosted();
        }

        MainComponent* view() const { return gui->getMainComponent(); }

        void expectEveryTextDrawable()
        {
            EXPECT_TRUE (walker.getFindings().empty()) << walker.getFindings().size() << " problems:\n"
                                                       << walker.describeFindings();
        }

        void expectEveryTextFits()
        {
            EXPECT_TRUE (walker.getFitFindings().empty()) << walker.getFitFindings().size() << " texts do not fit:\n"
                                                          << glyph_coverage::Walker::describeList (walker.getFitFindings());
        }

        bool wasChecked (const juce::String& text) const { return walker.getCheckedTexts().contains (text); }

        /** Whether a component of that class painted the text itself
            (spaces not drawn). */
        bool painted (const juce::String& where, const juce::String& text) const
        {
            for (const auto& p : walker.getPaintedTexts())
                if (p.where.contains (where) && p.text == text.removeCharacters (" "))
                    return true;
            return false;
        }

        /** What the file dialogs' lists showed beside the file's name (its
            size and date), spaces not drawn. */
        juce::StringArray fileListColumns (const juce::String& fileName) const
        {
            juce::StringArray columns;
            for (const auto& painted : walker.getPaintedTexts())
                if (painted.where.contains ("FileListComponent") && painted.text != fileName.removeCharacters (" "))
                    columns.add (painted.text);
            return columns;
        }

        /** Walks the desktop once for every tab of every tabbed component
            shown in the main view (a global editor's pages). */
        void walkEveryTab (const juce::String& context)
        {
            juce::Array<juce::TabbedComponent*> tabbed;
            std::function<void (juce::Component&)> find = [&] (juce::Component& c) {
                if (auto* t = dynamic_cast<juce::TabbedComponent*> (&c); t != nullptr && t->isShowing())
                    tabbed.add (t);
                for (auto* child : c.getChildren())
                    find (*child);
            };
            if (auto* main = view())
                find (*main);

            walker.walkDesktop (context);
            for (auto* tabs : tabbed)
                for (int tab = 1; tab < tabs->getNumTabs(); ++tab)
                {
                    tabs->setCurrentTabIndex (tab);
                    test_support::deliverPosted();
                    walker.walkDesktop (context + " tab \"" + tabs->getTabNames()[tab] + "\"");
                }
        }

        /** The device select page, every model's main view, panel, edit
            pages and global editor, and the step sequencer's pages. */
        void walkEveryPage();
        void walkTheCommunicationDialog();
        void walkTheMessageBoxes();
        /** Browses a folder (the one given, made for the walk) holding one
            file of the given name, and types a name into each dialog's file
            name box. */
        void walkTheFileDialogs (const juce::File& folder, const juce::String& fileName, const juce::String& typed,
                                 juce::StringArray& titles);
        /** The BROWSE tab showing a folder (the one given, made for the walk)
            that holds one file of the given name. */
        void walkTheBrowser (const juce::File& folder, const juce::String& fileName);
        /** walkTheBrowser on a folder and a file of Japanese names: every text
            drawable, the file's name and the folder box among them. */
        void browseAJapaneseFileName();
        /** The file dialogs and the BROWSE tab with the names beyond the
            embedded faces, each one as a folder, a file and a typed name. */
        void showNamesBeyondTheEmbeddedFaces();
        bool walkThePreferencesDialog();

        EnvironmentGuard locale;
        Host* host = nullptr;
        MasterGuiManager* gui = nullptr;
        glyph_coverage::Walker walker;
    };

    struct JapaneseScreens : Screens
    {
        JapaneseScreens() : Screens ("ja_JP.UTF-8") {}
    };

    struct EnglishScreens : Screens
    {
        EnglishScreens() : Screens ("en_US.UTF-8") {}
    };
}

void Screens::walkEveryPage()
{
    ASSERT_TRUE (gui->isDeviceSelectPageShown());
    walker.walkDesktop ("device select page");

    int modelsWithPages = 0, pagesShown = 0;
    for (int modelId = firstModelId; modelId <= lastModelId; ++modelId)
    {
        SCOPED_TRACE (modelId);
        ASSERT_NE (DeviceEnvironmentBuilder::build (disconnected (modelId)), nullptr) << "every controller model has an environment";

        chooseDevice (modelId);
        ASSERT_EQ (host->getCurrentModelId(), modelId);
        ASSERT_NE (view(), nullptr);
        const auto model = "model " + juce::String (modelId);
        walker.walkDesktop (model + " main view");

        auto* environment = host->getDeviceEnvironment();
        auto* controller = environment->getGuiController();
        if (controller == nullptr)
            continue;
        ++modelsWithPages;

        // The panel boxes read differently for every parameter type.
        for (int type = 0; type < controller->getNumParameterTypes(); ++type)
        {
            environment->setParameterType (type);
            test_support::deliverPosted();
            if (auto* panel = view()->getPanel())
                walker.walk (*panel, model + " parameter type " + juce::String (type));
        }

        for (int editType = 1; editType < controller->getNumEditTypes(); ++editType)
        {
            auto* selection = controller->getSelection();
            selection->clear();
            for (int i = 0; i < controller->getNumControllers(); ++i)
                if (controller->getController (i)->editType == editType)
                    selection->select (i);

            view()->showEditPage (editType);
            test_support::deliverPosted();
            if (view()->getEditPage() != nullptr)
                ++pagesShown;
            walker.walkDesktop (model + " edit page " + juce::String (editType) + " (" + controller->getEditTypeName (editType) + ")");
        }

        gui->showGlobalEditor();
        test_support::deliverPosted();
        if (gui->isGlobalEditorShown())
        {
            walkEveryTab (model + " global editor");
            gui->closeGlobalEditor();
            EXPECT_TRUE (test_support::pumpUntil ([&] { return ! view()->isFading(); }));
        }
    }

    // The step sequencer's editor in the same window, each of its pages.
    chooseDevice (0);
    ASSERT_EQ (host->getCurrentModelId(), 0);
    auto* sequencer = view() != nullptr ? findInside<Q2150_MainComponent> (*view()->getTopLevelComponent()) : nullptr;
    if (sequencer == nullptr)
        if (auto* window = juce::TopLevelWindow::getActiveTopLevelWindow())
            sequencer = findInside<Q2150_MainComponent> (*window);
    for (int i = 0; sequencer == nullptr && i < juce::Desktop::getInstance().getNumComponents(); ++i)
        sequencer = findInside<Q2150_MainComponent> (*juce::Desktop::getInstance().getComponent (i));
    ASSERT_NE (sequencer, nullptr);
    for (const int page : { 0, 1, 2, 3 })
    {
        sequencer->selectPage (page);
        test_support::deliverPosted();
        walker.walkDesktop ("step sequencer page " + juce::String (page));
    }
    EXPECT_TRUE (wasChecked (TRANS ("PROJECT"))) << "the step sequencer's tabs";
    EXPECT_TRUE (wasChecked ("DISPLAY BRIGHTNESS")) << "and its global grid";
    EXPECT_TRUE (wasChecked (TRANS ("q2150_menu_communication_receive_current_control_mapping"))) << "and its menus";

    // Its about overlay over it.
    ASSERT_TRUE (host->getCommandManager()->invokeDirectly (plavion_editor::q2150::command::about, false));
    test_support::deliverPosted();
    walker.walkDesktop ("step sequencer about overlay");
    EXPECT_TRUE (wasChecked ("Version 2.0.9"));

    EXPECT_GE (modelsWithPages, 1);
    EXPECT_GE (pagesShown, 3) << "the Q2010's common, keyboard and key pages at least";
    EXPECT_TRUE (wasChecked (TRANS ("BROWSE"))) << "the tab labels are among the texts checked";
    EXPECT_TRUE (wasChecked (TRANS ("CONTROL")));
    EXPECT_GT (walker.getCheckedTexts().size(), 100);
}

void Screens::walkTheCommunicationDialog()
{
    chooseDevice (q2010Id);
    const auto title = getLocalizedString ("Connection_Dialog_Title");

    // A receive with nothing connected: the dialog ends with its failure text.
    {
        ModalInspector inspector (
            [] (juce::Component& modal) {
            auto* dialog = findInside<ConnectionDialog> (modal);
            return dialog != nullptr && ! dialog->isRunning();
            },
            [&] (juce::Component&) { walker.walkDesktop ("communication dialog, receive"); });
        host->getMasterConnectionManager()->receiveSceneSet (true);
        EXPECT_TRUE (inspector.hasInspected());
    }

    // Status, detail text and a half-full bar.
    {
        ModeErrorCommand command;
        OpenPorts ports;
        auto id = disconnected (q2010Id);
        auto dialog = std::make_unique<ConnectionDialog> (true, host->getDeviceEnvironment(), &id, &command, &ports);
        ModalInspector inspector (
            [] (juce::Component& modal) {
            auto* shown = findInside<ConnectionDialog> (modal);
            return shown != nullptr && shown->isOkButtonShown() && shown->isDetailShown();
            },
            [&] (juce::Component&) { walker.walkDesktop ("communication dialog, mode error"); });
        gui->runDialogWithoutCloseButton (title, std::move (dialog));
        EXPECT_TRUE (inspector.hasInspected());
    }

    EXPECT_TRUE (wasChecked (title)) << "the window's own title bar";
    EXPECT_TRUE (wasChecked (getLocalizedString ("Connection_Error_Mode")));
    EXPECT_TRUE (wasChecked (getLocalizedString ("Common_OK")));
}

void Screens::walkTheMessageBoxes()
{
    chooseDevice (q2010Id);

    const std::function<void()> boxes[] = {
        [&] { gui->showMessageBox (getLocalizedString ("Common_ErrorDialogTitle"), getLocalizedString (FileErrorKeys::readError), false); },
        [&] { gui->showMessageBox (getLocalizedString ("FileDiscardCheck_Title"), getLocalizedString ("FileDiscardCheck_Message"), true); },
        [&] { gui->showYesNoCancelBox (DialogService::Icon::question, getLocalizedString ("FileDiscardCheck_Title"),
                                       getLocalizedString ("FileDiscardCheck_Message")); },
        [&] { gui->confirmDeviceWrite(); },
        [&] { showFileErrorBox (FileErrorKeys::invalidHeader); },
    };

    for (const auto& open : boxes)
    {
        ModalInspector inspector (anyModal, [&] (juce::Component&) { walker.walkDesktop ("message box"); });
        open();
        EXPECT_TRUE (inspector.hasInspected());
    }

    EXPECT_TRUE (wasChecked (getLocalizedString ("FileDiscardCheck_Title")));
    EXPECT_TRUE (wasChecked (TRANS ("Cancel")));
}

void Screens::walkTheFileDialogs (const juce::File& folder, const juce::String& fileName, const juce::String& typed,
                                  juce::StringArray& titles)
{
    chooseDevice (q2010Id);

    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (folder.getChildFile (fileName).replaceWithText ("x"));
    // Where the scene-set dialogs start once a file of the kind was chosen there.
    gui->getFileDialogFolders().remember (FileDialogFolders::Kind::sceneSet, folder.getChildFile ("chosen.brasko_data"));

    // The name typed into the dialog's file name box, key by key, before the
    // dialog is walked.
    const auto typeAndWalk = [&] (juce::Component& modal, const juce::String& context) {
        auto* browser = findInside<juce::FileBrowserComponent> (modal);
        ASSERT_NE (browser, nullptr);
        juce::TextEditor* nameBox = nullptr;
        for (auto* child : browser->getChildren())
            if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
                nameBox = editor;
        ASSERT_NE (nameBox, nullptr) << "the file name box";
        nameBox->setText ({});
        for (const auto character : typed)
            nameBox->keyPressed (juce::KeyPress (0, 0, character));
        EXPECT_EQ (nameBox->getText(), typed);
        walker.walkDesktop (context);
    };

    const auto openTitle = getLocalizedString ("File_Dialog_OpenSceneSet_Title");
    const auto saveTitle = getLocalizedString ("File_Dialog_SaveSceneSet_Title");
    {
        ModalInspector inspector (anyModal, [&] (juce::Component& modal) { typeAndWalk (modal, "open dialog"); });
        gui->chooseFileToOpen (FileDialogFolders::Kind::sceneSet, openTitle, "*.brasko_data");
        EXPECT_TRUE (inspector.hasInspected());
    }
    {
        ModalInspector inspector (anyModal, [&] (juce::Component& modal) { typeAndWalk (modal, "save dialog"); });
        gui->chooseFileToSave (FileDialogFolders::Kind::sceneSet, saveTitle, "*.brasko_data");
        EXPECT_TRUE (inspector.hasInspected());
    }

    folder.deleteRecursively();
    titles.addArray ({ openTitle, saveTitle });
}

void Screens::walkTheBrowser (const juce::File& folder, const juce::String& fileName)
{
    chooseDevice (q2010Id);
    ASSERT_NE (view(), nullptr);

    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (folder.getChildFile (fileName).replaceWithText ("x"));

    view()->selectTab (MainComponent::browseTab);
    auto* browser = view()->getFileBrowser();
    ASSERT_NE (browser, nullptr);
    test_support::deliverPosted();
    // Chosen as the user does, in the folder box above the tree.
    browser->getFolderChooser().setCurrentFile (folder, true);
    test_support::deliverPosted();
    ASSERT_EQ (browser->getFileTree()->getRoot(), folder);
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! browser->getFileTree()->isLoading(); }));
    test_support::deliverPosted();
    ASSERT_EQ (browser->getFileTree()->getRootItem()->getNumSubItems(), 1) << "the file is listed";

    walker.walkDesktop ("browser");
    folder.deleteRecursively();
}

void Screens::browseAJapaneseFileName()
{
    const auto folder = japaneseFolder ("browser");
    const auto fileName = japaneseFileName();
    walkTheBrowser (folder, fileName);
    expectEveryTextDrawable();
    EXPECT_TRUE (painted ("BrowserFileTree", fileName));
    EXPECT_TRUE (wasChecked (folder.getFullPathName())) << "the folder box";
}

void Screens::showNamesBeyondTheEmbeddedFaces()
{
    const auto names = namesBeyondTheEmbeddedFaces();
    for (int i = 0; i < names.size(); ++i)
    {
        const auto folder = test_support::uniqueTempChild (names[i]);
        const auto fileName = names[(i + 1) % names.size()] + ".brasko_data";
        const auto typed = names[(i + 2) % names.size()];
        SCOPED_TRACE (folder.getFileName() + " / " + fileName + " / " + typed);

        juce::StringArray titles;
        walkTheFileDialogs (folder, fileName, typed, titles);
        EXPECT_TRUE (wasChecked (typed)) << "the name typed into the box";
        EXPECT_TRUE (painted ("FileListComponent", fileName)) << "the file's name in the list";
        EXPECT_TRUE (wasChecked (folder.getFullPathName())) << "the folder's path in the path box";
        for (const auto& title : titles)
            EXPECT_TRUE (wasChecked (title)) << "the dialog's heading";

        const auto browsed = test_support::uniqueTempChild (names[i]);
        walkTheBrowser (browsed, fileName);
        EXPECT_TRUE (painted ("BrowserFileTree", fileName)) << "the file's name in the BROWSE tab";
        EXPECT_TRUE (wasChecked (browsed.getFullPathName())) << "the BROWSE tab's folder box";
    }
    expectEveryTextDrawable();
    expectEveryTextFits();
}

bool Screens::walkThePreferencesDialog()
{
    chooseDevice (q2010Id);

    // Edit > Preferences, as the menu runs it. Where the program has no
    // dialog behind the command yet, nothing opens and nothing is walked.
    ModalInspector inspector (anyModal, [&] (juce::Component&) { walker.walkDesktop ("preferences dialog"); });
    host->getCommandManager()->invokeDirectly (CommandIds::preferences, false);
    test_support::deliverPosted();
    test_support::pumpUntil ([&] { return inspector.hasInspected() || juce::Component::getCurrentlyModalComponent() == nullptr; });
    return inspector.hasInspected();
}

//==============================================================================
TEST_F (JapaneseScreens, TheMainWindowTheDeviceSelectPageAndEveryPageOfEveryModel)
{
    walkEveryPage();
    expectEveryTextDrawable();
    expectEveryTextFits();
    EXPECT_NE (TRANS ("BROWSE"), "BROWSE") << "the texts are the Japanese ones";
}

TEST_F (EnglishScreens, TheMainWindowTheDeviceSelectPageAndEveryPageOfEveryModel)
{
    walkEveryPage();
    expectEveryTextDrawable();
    expectEveryTextFits();
    EXPECT_EQ (TRANS ("BROWSE"), "BROWSE") << "the texts are the English ones";
}

TEST_F (JapaneseScreens, TheCommunicationDialogOnItsOwnRoadAndWithEveryText)
{
    walkTheCommunicationDialog();
    expectEveryTextDrawable();
    expectEveryTextFits();
}

TEST_F (EnglishScreens, TheCommunicationDialogOnItsOwnRoadAndWithEveryText)
{
    walkTheCommunicationDialog();
    expectEveryTextDrawable();
    expectEveryTextFits();
}

TEST_F (JapaneseScreens, TheMessageBoxes)
{
    walkTheMessageBoxes();
    expectEveryTextDrawable();
    expectEveryTextFits();
}

TEST_F (EnglishScreens, TheMessageBoxes)
{
    walkTheMessageBoxes();
    expectEveryTextDrawable();
    expectEveryTextFits();
}

TEST_F (JapaneseScreens, TheFileDialogs)
{
    // With zenity or kdialog installed the system draws the file dialogs.
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the system's own file dialog is used here";

    // A file with a Japanese name.
    juce::StringArray titles;
    const auto fileName = japaneseFileName();
    walkTheFileDialogs (test_support::uniqueTempChild ("screens-dialogs"), fileName, newSettings(), titles);
    expectEveryTextDrawable();
    expectEveryTextFits();
    for (const auto& title : titles)
        EXPECT_TRUE (wasChecked (title)) << "the dialog's heading";
    EXPECT_TRUE (wasChecked (newSettings())) << "the name typed into the box";

    // The size and the date beside the file in both dialogs' lists: the
    // byte count in Japanese, the date in numbers alone. Latin letters may
    // stand only for a unit as Japanese writes it too.
    const auto columns = fileListColumns (fileName);
    EXPECT_GE (columns.size(), 4) << "two columns in each dialog: " << columns.joinIntoString (" | ");
    EXPECT_TRUE (columns.contains (juce::String (juce::CharPointer_UTF8 ("1\xe3\x83\x90\xe3\x82\xa4\xe3\x83\x88")))) << "1 byte: " << columns.joinIntoString (" | ");
    for (const auto& column : columns)
        for (const auto& word : latinWordsIn (column))
            EXPECT_TRUE (word == "KB" || word == "MB" || word == "GB") << "English in the file list: " << column;
}

TEST_F (EnglishScreens, TheFileDialogs)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the system's own file dialog is used here";

    juce::StringArray titles;
    walkTheFileDialogs (test_support::uniqueTempChild ("screens-dialogs"), "settings.brasko_data", "new settings", titles);
    expectEveryTextDrawable();
    expectEveryTextFits();
    for (const auto& title : titles)
        EXPECT_TRUE (wasChecked (title)) << "the dialog's heading";
    EXPECT_TRUE (wasChecked ("new settings")) << "the name typed into the box";
    EXPECT_TRUE (fileListColumns ("settings.brasko_data").contains ("1byte")) << "the file's size beside it, as the framework writes it";
}

TEST_F (EnglishScreens, TheFileDialogsShowJapaneseFileNamesAndTypedNames)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the system's own file dialog is used here";

    // The user's own names keep their letters in an English window: a file
    // with a Japanese name in the list, in a folder with one in the path box,
    // a Japanese name typed into the name box.
    juce::StringArray titles;
    const auto fileName = japaneseFileName();
    const auto folder = japaneseFolder ("dialogs");
    walkTheFileDialogs (folder, fileName, newSettings(), titles);
    expectEveryTextDrawable();
    expectEveryTextFits();
    EXPECT_TRUE (wasChecked (newSettings())) << "the name typed into the box";
    EXPECT_TRUE (painted ("FileListComponent", fileName)) << "the file's name in the list";
    EXPECT_TRUE (wasChecked (folder.getFullPathName())) << "the folder's path in the path box";

    // The dialogs' own texts keep the interface's font.
    EXPECT_TRUE (fileListColumns (fileName).contains ("1byte"));
    for (const auto& title : titles)
        EXPECT_TRUE (wasChecked (title)) << "the dialog's heading";
}

TEST_F (JapaneseScreens, TheFileDialogsAndTheBrowserShowNamesInLettersBeyondTheEmbeddedFaces)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the system's own file dialog is used here";
    showNamesBeyondTheEmbeddedFaces();
}

TEST_F (EnglishScreens, TheFileDialogsAndTheBrowserShowNamesInLettersBeyondTheEmbeddedFaces)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the system's own file dialog is used here";
    showNamesBeyondTheEmbeddedFaces();
}

TEST_F (JapaneseScreens, TheBrowserShowsAJapaneseFileName)
{
    browseAJapaneseFileName();
}

TEST_F (EnglishScreens, TheBrowserShowsAJapaneseFileName)
{
    browseAJapaneseFileName();
}

TEST_F (JapaneseScreens, ThePreferencesDialogWhereTheCommandOpensOne)
{
    const bool shown = walkThePreferencesDialog();
    expectEveryTextDrawable();
    expectEveryTextFits();
    if (shown)
    {
        EXPECT_FALSE (walker.getCheckedTexts().isEmpty());
    }
}

TEST_F (EnglishScreens, ThePreferencesDialogWhereTheCommandOpensOne)
{
    const bool shown = walkThePreferencesDialog();
    expectEveryTextDrawable();
    expectEveryTextFits();
    if (shown)
    {
        EXPECT_FALSE (walker.getCheckedTexts().isEmpty());
    }
}
