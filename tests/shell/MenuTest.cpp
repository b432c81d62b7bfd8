/*
 * Builds the menu bar and the context menu's program entries and compares them, flattened to lists
 * of titles, with the exact lists expected. One ModelCommands works on the fixture's settings,
 * bank, store and display; a test changes one of these or writes listings to disk, then reads the
 * menus again. Where a test calls both checkForChanges and rebuildPrograms, the store comes first,
 * so that the menus are built from what it has just read. In the expected lists " >" marks a
 * submenu, "[x]" a checked entry, "[off]" a disabled one and "---" a separator.
 */
#include "Localization.h"
#include "ModelCommands.h"
#include "ProgramLibrary.h"
#include "ProgramMenus.h"
#include "ShellFixture.h"
#include "StandardMenuTitles.h"
#include "TestSupport.h"

#include <QFile>
#include <QMenuBar>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

class MenuTest : public ShellFixture {
protected:
    // The pointers are dereferenced during construction, so the base class constructor must
    // already have set them. Filling them in SetUp() would be too late, as GoogleTest calls that
    // after the whole fixture is constructed.
    MenuTest() : commands(*settings, *bank, *store, Localization::shared(), *display) {}

    QMenu* programs() { return commands.programsMenu(); }
    QStringList titles() {
        QStringList result;
        for (const QAction* item : commands.menuBar()->actions()) {
            result << item->text();
        }
        return result;
    }
    // The context menu's program entries for a model, as the calculator view would show them.
    std::unique_ptr<QMenu> contextTail(const CalculatorModel& model) {
        // The caller owns the menu, so actions and submenus found through it must not be used once
        // it is destroyed.
        auto menu = std::make_unique<QMenu>();
        ProgramActions::addItems(menu.get(), model, sources());
        return menu;
    }

    // Being a member of the derived class, it is destroyed before the fixture's objects it was
    // given references to.
    ModelCommands commands;
};

TEST_F(MenuTest, TheMenuBarHoldsTheApplicationEditViewModelAndProgramsMenus) {
    EXPECT_EQ(commands.menuBar()->parent(), nullptr);
    EXPECT_EQ(titles(),
              (QStringList{u"Orvane"_s, u"Edit"_s, u"View"_s, u"Model"_s, u"Programs"_s, u"Help"_s}));
    EXPECT_EQ(entries(commands.helpMenu()), (QStringList{u"Keyboard help"_s, u"---"_s, u"About Orvane"_s}));
    EXPECT_EQ(commands.keyboardHelpAction()->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(entries(commands.applicationMenu()), (QStringList{u"Settings \u2026"_s, u"---"_s, u"Quit"_s}));
    EXPECT_EQ(commands.quitAction()->shortcut(), QKeySequence(u"Ctrl+Q"_s));
    EXPECT_EQ(commands.settingsAction()->shortcut(), QKeySequence(u"Ctrl+,"_s));
    EXPECT_EQ(entries(commands.editMenu()), (QStringList{u"Copy"_s, u"Paste"_s}));
    EXPECT_EQ(commands.copyAction()->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(commands.pasteAction()->shortcut(), QKeySequence(QKeySequence::Paste));
}

TEST_F(MenuTest, ViewMenuChecksTheZoomAndTheNumberFormatAndSetsThem) {
    EXPECT_EQ(entries(commands.viewMenu()),
              (QStringList{u"Size >"_s, u"---"_s, u"Decimal point (1,234.56) [x]"_s,
                           u"Decimal comma (1.234,56)"_s, u"---"_s, u"Always on top"_s, u"Show program"_s}));
    QMenu* size = submenu(commands.viewMenu(), u"Size"_s);
    EXPECT_EQ(entries(size), (QStringList{u"50 %"_s, u"60 %"_s, u"70 %"_s, u"80 %"_s, u"90 %"_s,
                                          u"100 % [x]"_s, u"125 %"_s, u"150 %"_s, u"200 %"_s}));
    entry(size, u"60 %"_s)->trigger();
    EXPECT_EQ(display->zoom(), 60);
    // Looked up again rather than reusing the earlier pointer, because a choice may rebuild the
    // menu and take the old submenu with it.
    size = submenu(commands.viewMenu(), u"Size"_s);
    EXPECT_EQ(entries(size), (QStringList{u"50 %"_s, u"60 % [x]"_s, u"70 %"_s, u"80 %"_s, u"90 %"_s,
                                          u"100 %"_s, u"125 %"_s, u"150 %"_s, u"200 %"_s}));
    entry(commands.viewMenu(), u"Decimal comma (1.234,56)"_s)->trigger();
    EXPECT_TRUE(settings->europeanNumbers());
    EXPECT_TRUE(entry(commands.viewMenu(), u"Decimal comma (1.234,56)"_s)->isChecked());
    EXPECT_FALSE(entry(commands.viewMenu(), u"Decimal point (1,234.56)"_s)->isChecked());
    // A zoom that is no step (stored by hand) checks no size.
    display->setZoom(55);
    // 55 lies halfway between the steps 50 and 60, and neither is checked: the mark needs an exact
    // match, not the nearest step.
    EXPECT_EQ(entries(submenu(commands.viewMenu(), u"Size"_s)),
              (QStringList{u"50 %"_s, u"60 %"_s, u"70 %"_s, u"80 %"_s, u"90 %"_s, u"100 %"_s, u"125 %"_s,
                           u"150 %"_s, u"200 %"_s}));
}

TEST_F(MenuTest, ModelMenuListsEveryModelAndChecksTheChosenOne) {
    // The HP-34C is the model chosen at the start. The tests below that never set a model rely on
    // this when they compare the Programs menu with the HP-34C's listings.
    EXPECT_EQ(entries(commands.modelMenu()),
              (QStringList{u"HP-31E"_s, u"HP-32E"_s, u"HP-33E"_s, u"HP-33C"_s, u"HP-34C [x]"_s, u"HP-37E"_s,
                           u"HP-38E"_s, u"HP-38C"_s}));
    entry(commands.modelMenu(), u"HP-38E"_s)->trigger();
    EXPECT_EQ(settings->modelID(), u"38e"_s);
    EXPECT_TRUE(entry(commands.modelMenu(), u"HP-38E"_s)->isChecked());
    EXPECT_FALSE(entry(commands.modelMenu(), u"HP-34C"_s)->isChecked());
}

// Chosen with the mouse, as a user does: the menu is rebuilt while the chosen entry is still
// being handled, and nothing of it may be used after that.
TEST_F(MenuTest, ChoicesMadeWithTheMouseRebuildTheMenusSafely) {
    // Opens the menu with popup(), which returns at once, where exec() would block until the menu
    // closes. The ASSERT macros leave only this lambda and not the test around it, so the checks
    // after each call still run when a step in here fails.
    const auto choose = [](QMenu* menu, const QString& title) {
        menu->popup(QPoint(10, 10));
        // The click needs a window that is on screen, and the entry's rectangle is only meaningful
        // once the menu has been laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction* item = entry(menu, title);
        ASSERT_NE(item, nullptr) << title.toStdString();
        // actionGeometry() is in the menu's own coordinates, as mouseClick() expects. The click
        // passes through the menu's mouse handling, which trigger() would bypass.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        // Runs whatever the click has queued, so that the next check sees the finished state.
        QCoreApplication::processEvents();
    };
    choose(commands.modelMenu(), u"HP-38E"_s);
    EXPECT_EQ(settings->modelID(), u"38e"_s);
    EXPECT_TRUE(entry(commands.modelMenu(), u"HP-38E"_s)->isChecked());
    choose(commands.viewMenu(), u"Decimal comma (1.234,56)"_s);
    EXPECT_TRUE(settings->europeanNumbers());
    EXPECT_TRUE(entry(commands.viewMenu(), u"Decimal comma (1.234,56)"_s)->isChecked());
    choose(commands.modelMenu(), u"HP-31E"_s);
    EXPECT_EQ(entries(programs()), QStringList{u"No programs for the HP-31E [off]"_s});
}

TEST_F(MenuTest, ModelsWithoutProgramMemoryShowOnlyTheNoProgramsText) {
    // For these models the menu bar still needs something to show, so Programs holds one disabled
    // line. The context menu gets nothing at all, not even the separator that otherwise leads its
    // program entries.
    for (const char* id : {"31e", "32e", "37e"}) {
        settings->setModelID(QString::fromLatin1(id));
        const CalculatorModel& model = CalculatorModel::with(QString::fromLatin1(id));
        EXPECT_EQ(entries(programs()), QStringList{u"No programs for the "_s + model.name + u" [off]"_s});
        EXPECT_TRUE(contextTail(model)->actions().isEmpty()) << id;
    }
}

TEST_F(MenuTest, WithoutSavedProgramsLoadShowsTheNoProgramsTextAndSaveOnlyNew) {
    EXPECT_EQ(entries(programs()),
              (QStringList{u"Load application >"_s, u"Load program >"_s, u"Save program >"_s, u"---"_s,
                           u"Show program folder in file manager"_s}));
    // With no collection the submenu stays enabled but empty, unlike Load program, which explains
    // itself with a disabled line.
    EXPECT_EQ(entries(submenu(programs(), u"Load application"_s)), QStringList{});
    EXPECT_EQ(entries(submenu(programs(), u"Load program"_s)), QStringList{u"No saved programs [off]"_s});
    // The separator stands before New even when no saved program precedes it.
    EXPECT_EQ(entries(submenu(programs(), u"Save program"_s)), (QStringList{u"---"_s, u"New \u2026"_s}));

    const auto tail = contextTail(CalculatorModel::hp34c());
    // Here the separator comes first, to part these entries from those above them in the same
    // menu. In the menu bar it stands before the folder entry instead.
    EXPECT_EQ(entries(tail.get()),
              (QStringList{u"---"_s, u"Load application >"_s, u"Load program >"_s, u"Save program >"_s,
                           u"Show program folder in file manager"_s}));
    EXPECT_EQ(entries(submenu(tail.get(), u"Load application"_s)), QStringList{});
    EXPECT_EQ(entries(submenu(tail.get(), u"Load program"_s)), QStringList{u"No saved programs [off]"_s});
    EXPECT_EQ(entries(submenu(tail.get(), u"Save program"_s)), (QStringList{u"---"_s, u"New \u2026"_s}));
}

TEST_F(MenuTest, AProgramWithAParseErrorCannotBeLoadedButCanBeSavedOver) {
    writeProgramsWithError();
    store->checkForChanges();
    commands.rebuildPrograms();
    // The reason is part of the title. Load disables the entry, as there are no valid steps to
    // load; Save leaves it enabled, since saving replaces the faulty program.
    const QString bad = u"2  BAD  (step 05: unknown \u201CXYZZY\u201D)"_s;
    EXPECT_EQ(entries(submenu(programs(), u"Load program"_s)),
              (QStringList{u"1  GOOD"_s, bad + u" [off]"_s}));
    EXPECT_EQ(entries(submenu(programs(), u"Save program"_s)),
              (QStringList{u"1  GOOD"_s, bad, u"---"_s, u"New \u2026"_s}));
    const auto tail = contextTail(CalculatorModel::hp34c());
    EXPECT_EQ(entries(submenu(tail.get(), u"Load program"_s)),
              (QStringList{u"1  GOOD"_s, bad + u" [off]"_s}));
    EXPECT_EQ(entries(submenu(tail.get(), u"Save program"_s)),
              (QStringList{u"1  GOOD"_s, bad, u"---"_s, u"New \u2026"_s}));
}

TEST_F(MenuTest, ACalculatorThatIsOffDisablesLoadingAndSavingButNotTheFolder) {
    writePrograms({program(1, u"ONE"_s)});
    (*bank)[CalculatorModel::hp34c()].setPower(false);
    EXPECT_EQ(entries(programs()),
              (QStringList{u"Load application [off] >"_s, u"Load program [off] >"_s,
                           u"Save program [off] >"_s, u"---"_s, u"Show program folder in file manager"_s}));
    // The context menu is checked one level deeper: the programs and New are themselves disabled,
    // while the separator carries no mark.
    const auto tail = contextTail(CalculatorModel::hp34c());
    EXPECT_EQ(entries(submenu(tail.get(), u"Load program"_s)), QStringList{u"1  ONE [off]"_s});
    EXPECT_EQ(entries(submenu(tail.get(), u"Save program"_s)),
              (QStringList{u"1  ONE [off]"_s, u"---"_s, u"New \u2026 [off]"_s}));
    EXPECT_TRUE(entry(tail.get(), u"Show program folder in file manager"_s)->isEnabled());
    (*bank)[CalculatorModel::hp34c()].setPower(true);
    // Index 1 is Load program, after Load application at 0. No rebuild is requested here, so the
    // change of power has to reach the menu by itself.
    EXPECT_EQ(entries(programs())[1], u"Load program >"_s) << "the menu follows the power switch";
}

TEST_F(MenuTest, OneCollectionIsListedDirectlySeveralAsSubmenus) {
    writeFile(u"HP34CMathSolutions.txt"_s,
              ProgramLibrary::format({program(1, u"ROOTS"_s), program(2, u"AREA"_s)}, ProgramMemory::hp34())
                  .toLatin1());
    store->checkForChanges();
    commands.rebuildPrograms();
    EXPECT_EQ(entries(submenu(programs(), u"Load application"_s)),
              (QStringList{u"1  ROOTS"_s, u"2  AREA"_s}));
    // The temporary menu lives until the end of the full expression, so its entries are read
    // before it is destroyed. Keeping the submenu pointer for a later statement would leave it
    // dangling.
    EXPECT_EQ(entries(submenu(contextTail(CalculatorModel::hp34c()).get(), u"Load application"_s)),
              (QStringList{u"1  ROOTS"_s, u"2  AREA"_s}));

    writeFile(u"HP34StatPac.txt"_s,
              ProgramLibrary::format({program(1, u"MEAN"_s)}, ProgramMemory::hp34()).toLatin1());
    store->checkForChanges();
    commands.rebuildPrograms();
    QMenu* applications = submenu(programs(), u"Load application"_s);
    // A second collection turns the flat list into one submenu per file, titled after the file
    // name: HP34CMathSolutions.txt becomes "Math" and HP34StatPac.txt becomes "Stat Pac". The
    // model prefix and the word "Solutions" are dropped and a space parts the words.
    EXPECT_EQ(entries(applications), (QStringList{u"Math >"_s, u"Stat Pac >"_s}));
    EXPECT_EQ(entries(submenu(applications, u"Stat Pac"_s)), QStringList{u"1  MEAN"_s});
    const auto tail = contextTail(CalculatorModel::hp34c());
    EXPECT_EQ(entries(submenu(tail.get(), u"Load application"_s)),
              (QStringList{u"Math >"_s, u"Stat Pac >"_s}));
}

// A hand-edited listing may name a program "R&D": the menus show it so, with no mnemonic.
TEST_F(MenuTest, AnAmpersandInANameIsShownAsItStands) {
    writePrograms({program(1, u"R&D"_s)});
    writeFile(u"HP34Q&A.txt"_s,
              ProgramLibrary::format({program(1, u"A&B"_s)}, ProgramMemory::hp34()).toLatin1());
    writeFile(u"HP34Math.txt"_s,
              ProgramLibrary::format({program(1, u"ROOTS"_s)}, ProgramMemory::hp34()).toLatin1());
    store->checkForChanges();
    commands.rebuildPrograms();
    // "Math" comes before the collection with the ampersand although its file was written later,
    // so the order does not follow the writing. The checks below rely on index 1 in both the bank
    // and the menu.
    const std::vector<ProgramCollection> collections = bank->collections(CalculatorModel::hp34c());
    ASSERT_EQ(collections.size(), 2u);
    const QString collection = collections[1].name;
    ASSERT_TRUE(collection.contains(u'&')) << collection.toStdString();
    const auto tail = contextTail(CalculatorModel::hp34c());
    for (QMenu* menu : {programs(), tail.get()}) {
        const QMenu* applications = submenu(menu, u"Load application"_s);
        ASSERT_NE(applications, nullptr);
        const QAction* collectionEntry = applications->actions().at(1);
        // Unless set explicitly, iconText() is the text with its mnemonic marks removed. A title
        // stored as "A&&B" gives back "A&B", while an unescaped "A&B" would come back as "AB" and
        // fail here.
        EXPECT_EQ(collectionEntry->iconText(), collection);
        EXPECT_EQ(collectionEntry->menu()->actions().front()->iconText(), u"1  A&B"_s);
        for (const char* title : {"Load program", "Save program"}) {
            const QAction* saved = submenu(menu, QString::fromLatin1(title))->actions().front();
            EXPECT_EQ(saved->iconText(), u"1  R&D"_s) << title;
            // An unescaped "R&D" would make Alt+D a shortcut, so an empty sequence confirms that
            // the ampersand was doubled.
            EXPECT_TRUE(QKeySequence::mnemonic(saved->text()).isEmpty()) << title;
        }
    }
}

TEST_F(MenuTest, ChoosingAProgramLoadsItIntoTheCalculatorOnceTheMenuHasClosed) {
    writePrograms({program(1, u"ONE"_s, {0x11, 0x22, 0x33})});
    store->checkForChanges();
    commands.rebuildPrograms();
    submenu(programs(), u"Load program"_s)->actions().front()->trigger();
    MicrocodeCalculator& calculator = (*bank)[CalculatorModel::hp34c()];
    // Triggering only queues the load. The memory must still be empty here, and the steps arrive
    // when processEvents() runs the queue.
    EXPECT_EQ(calculator.readProgram(), (std::vector<uint8_t>{})) << "not inside the menu's own loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(calculator.readProgram(), (std::vector<uint8_t>{0x11, 0x22, 0x33}));

    // Also when the context menu is gone by then.
    auto tail = contextTail(CalculatorModel::hp34c());
    QAction* load = submenu(tail.get(), u"Load program"_s)->actions().front();
    // Clears the steps of the first load, or the last check would pass even if the second load
    // never happened.
    calculator.loadSteps({});
    load->trigger();
    // Destroys the menu and its actions between the trigger and the queued load. That load must
    // therefore carry what it needs itself and not reach back into the action.
    tail.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(calculator.readProgram(), (std::vector<uint8_t>{0x11, 0x22, 0x33}));
}

TEST_F(MenuTest, SavedProgramsAppearAfterAnOutsideEditWhenAMenuOpens) {
    EXPECT_EQ(entries(submenu(programs(), u"Load program"_s)), QStringList{u"No saved programs [off]"_s});
    const int before = store->revision();
    writePrograms({program(1, u"ONE"_s)});
    // Emitting the signal by hand stands for opening the menu. The test asks for neither a check
    // nor a rebuild, so both have to follow from this signal.
    emit commands.programsMenu()->aboutToShow();
    // One outside edit raises the revision by exactly one.
    EXPECT_EQ(store->revision(), before + 1);
    EXPECT_EQ(entries(submenu(programs(), u"Load program"_s)), QStringList{u"1  ONE"_s});
}

// However many programs, a menu level holds at most 50 entries, and a 1 MB name is cut short.
TEST_F(MenuTest, LongListsAreGroupedIntoSubmenusAndLongNamesCutShort) {
    // With 50 entries to a level, 100000 programs need three levels: 40 groups of 2500 at the top,
    // each with 50 groups of 50, each with 50 programs, and 40 x 50 x 50 = 100000.
    std::vector<CalculatorProgram> many;
    for (int i = 1; i <= 100000; ++i) {
        many.push_back(program(i, u"P"_s + QString::number(i), {}));
    }
    // Index 51 is program number 52, which is the second entry of the group 51 to 100 checked
    // below.
    many[51].name = QString(1024 * 1024, u'N');
    writePrograms(many);
    commands.rebuildPrograms();
    for (const char* title : {"Load program", "Save program"}) {
        QMenu* level = submenu(programs(), QString::fromLatin1(title));
        const QStringList top = entries(level);
        // At least 40 and not exactly 40, because Save program adds a separator and New after the
        // groups.
        ASSERT_GE(top.size(), 40) << title;
        EXPECT_EQ(top.front(), u"1 \u2013 2500 >"_s);
        // The last of the 40 groups starts at 39 x 2500 + 1 = 97501.
        EXPECT_EQ(top[39], u"97501 \u2013 100000 >"_s);
        level = submenu(level, u"1 \u2013 2500"_s);
        EXPECT_EQ(entries(level).size(), 50) << title;
        EXPECT_EQ(entries(level).back(), u"2451 \u2013 2500 >"_s);
        level = submenu(level, u"51 \u2013 100"_s);
        ASSERT_EQ(level->actions().size(), 50) << title;
        EXPECT_EQ(level->actions()[0]->text(), u"51  P51"_s);
        // A long name keeps 47 characters and gains an ellipsis, 48 in all; the number in front is
        // not counted.
        EXPECT_EQ(level->actions()[1]->text(), u"52  "_s + QString(47, u'N') + u'\u2026') << title;
    }
    const auto tail = contextTail(CalculatorModel::hp34c());
    EXPECT_EQ(entries(submenu(tail.get(), u"Load program"_s)).size(), 40);
}

// A FIFO under the listing's name would block a plain read; the menus name it instead.
TEST_F(MenuTest, AListingThatWasNotReadIsNamedInTheMenus) {
    // mkfifo() takes a path in bytes, so the name goes through Qt's file name encoding.
    const QByteArray path = QFile::encodeName(familyFolder() + u"/HP34Programs.txt"_s);
    ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
    commands.rebuildPrograms();
    const QString notRead = u"\u201CHP34Programs.txt\u201D not read: not a regular file [off]"_s;
    // The notice comes first and is disabled. It does not replace the usual content: Load still
    // says that there are no saved programs, and Save still offers New.
    EXPECT_EQ(entries(submenu(programs(), u"Load program"_s)),
              (QStringList{notRead, u"No saved programs [off]"_s}));
    EXPECT_EQ(entries(submenu(programs(), u"Save program"_s)),
              (QStringList{notRead, u"---"_s, u"New \u2026"_s}));
}

TEST_F(MenuTest, ALanguageSwitchRetitlesEveryMenuWithoutRestart) {
    writeProgramsWithError();
    store->checkForChanges();
    StandardMenuTitles::install(commands.menuBar());
    // No rebuild is requested after this, so the language change alone has to renew the bar and
    // its menus.
    Localization::shared().setLanguage(Language::german);
    EXPECT_EQ(titles(), (QStringList{u"Orvane"_s, u"Bearbeiten"_s, u"Darstellung"_s, u"Modell"_s,
                                     u"Programme"_s, u"Hilfe"_s}));
    EXPECT_EQ(entries(commands.applicationMenu()),
              (QStringList{u"Einstellungen \u2026"_s, u"---"_s, u"Beenden"_s}));
    EXPECT_EQ(entries(commands.editMenu()), (QStringList{u"Kopieren"_s, u"Einf\u00FCgen"_s}));
    EXPECT_EQ(entries(commands.viewMenu()),
              (QStringList{u"Gr\u00F6\u00DFe >"_s, u"---"_s, u"Dezimalpunkt (1,234.56) [x]"_s,
                           u"Dezimalkomma (1.234,56)"_s, u"---"_s, u"Immer im Vordergrund"_s,
                           u"Programm zeigen"_s}));
    EXPECT_EQ(entries(programs()),
              (QStringList{u"Anwendung laden >"_s, u"Programm laden >"_s, u"Programm speichern >"_s, u"---"_s,
                           u"Programmordner im Dateimanager zeigen"_s}));
    // The reason for the parse error changes language as well, down to the quotation marks, so it
    // has to be worded for the language in force and not kept as finished English text.
    EXPECT_EQ(entries(submenu(programs(), u"Programm laden"_s)),
              (QStringList{u"1  GOOD"_s, u"2  BAD  (Schritt 05: unbekannt \u201EXYZZY\u201C) [off]"_s}));
    EXPECT_EQ(entries(submenu(programs(), u"Programm speichern"_s)).back(), u"Neu \u2026"_s);
    // The text for a model without programs is checked in both languages, so the model changes
    // while German is set and stays for the return to English.
    settings->setModelID(u"31e"_s);
    EXPECT_EQ(entries(programs()), QStringList{u"Keine Programme f\u00FCr den HP-31E [off]"_s});

    Localization::shared().setLanguage(Language::english);
    EXPECT_EQ(titles(),
              (QStringList{u"Orvane"_s, u"Edit"_s, u"View"_s, u"Model"_s, u"Programs"_s, u"Help"_s}));
    EXPECT_EQ(entries(programs()), QStringList{u"No programs for the HP-31E [off]"_s});
    // The installed bar and the language outlive a single test, so both are put back. The checks
    // above are all EXPECT, which lets a failing test still get here.
    StandardMenuTitles::install(nullptr);
}

} // namespace
