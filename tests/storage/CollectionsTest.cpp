// Ready-made program collections: naming, listing, ordering, caching and change detection.

#include "StorageFixture.h"

#include "MicrocodeBank.h"
#include "ProgramCollections.h"
#include "UserPrograms.h"

#include <QSignalSpy>

namespace {

const ProgramMemory& hp34 = ProgramMemory::hp34();

// A minimal HP34 listing with one program of one step. Names of equal length give files of equal
// size, which the tests on change detection rely on.
QByteArray listingOf(const char* name) {
    return QByteArray("HP34\nPROGRAM 1\nNAME ") + name + "\n001 31\nEND\n";
}

QStringList names(const std::vector<ProgramCollection>& collections) {
    QStringList result;
    for (const ProgramCollection& c : collections) {
        result << c.name;
    }
    return result;
}

class CollectionsTest : public StorageTest {
protected:
    // A family of its own per test, so the collections cache never carries over between tests.
    ProgramMemory memory = hp34;

    // The base class must go first, since it redirects the data folder into the temporary one. The
    // family folder is then created here, so it does not count as new and no shipped collections
    // are copied into it.
    void SetUp() override {
        StorageTest::SetUp();
        // The running test's name serves as the folder name, which makes the family distinct for
        // each test.
        memory.folder =
            QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir().mkpath(family());
    }
    QString family() const { return dataFolder() + u'/' + memory.folder; }
    // Writes a one-program listing straight into the family folder. An existing file of that name
    // is replaced.
    void collection(const QString& file, const char* programName = "P") {
        writeFile(family() + u'/' + file, listingOf(programName));
    }
};

TEST(CollectionName, StripsFamilyPrefixesAndSolutionsAndSplitsCamelCase) {
    struct Case {
        const char* file;
        const ProgramMemory& memory;
        const char* name;
    };
    // The cases fix the limits of the stripping. "HP34CSolutions" gives "C", because dropping
    // "HP34C" as well would leave nothing, and "Solutions" alone stays for the same reason.
    // "HP34mix" keeps its prefix since a lower-case letter follows. Words split only where a
    // capital follows a lower-case letter, so "USATax" and "Stat2" stay whole. The HP38E also
    // strips the HP38C's prefix.
    const Case cases[] = {
        {"HP34CMathSolutions.txt", ProgramMemory::hp34(), "Math"},
        {"HP34StatPac.txt", ProgramMemory::hp34(), "Stat Pac"},
        {"HP33CGamesAndPuzzles.txt", ProgramMemory::hp33(), "Games And Puzzles"},
        {"HP34CSolutions.txt", ProgramMemory::hp34(), "C"},
        {"HP34mix.txt", ProgramMemory::hp34(), "HP34mix"},
        {"CurveFitSolutions.txt", ProgramMemory::hp34(), "Curve Fit"},
        {"USATaxTables.txt", ProgramMemory::hp34(), "USATax Tables"},
        {"Solutions.txt", ProgramMemory::hp34(), "Solutions"},
        {"HP38CLoans.TXT", ProgramMemory::hp38e(), "Loans"},
        {"HP38Bonds.txt", ProgramMemory::hp38c(), "Bonds"},
        {"HP34Ärger.txt", ProgramMemory::hp34(), "Ärger"},
        {"HP34Stat2.txt", ProgramMemory::hp34(), "Stat2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramLibrary::collectionName(QString::fromUtf8(c.file), c.memory),
                  QString::fromUtf8(c.name))
            << c.file;
    }
}

TEST_F(CollectionsTest, EveryListingButTheUsersOwnIsACollection) {
    // The family's own program file sits in the same folder but is never offered as a collection.
    collection("HP34Programs.txt");
    EXPECT_TRUE(ProgramLibrary::collections(memory).empty());
    // The extension may be in capitals, but ".text" or none at all does not qualify.
    collection("HP34Upper.TXT");
    collection("HP34Other.text");
    collection("HP34Notes");
    // It has the right name and header but no program, so it is left out of the list.
    writeFile(family() + "/HP34Empty.txt", "HP34\njust notes\n");
    const auto found = ProgramLibrary::collections(memory);
    ASSERT_EQ(names(found), QStringList({"Upper"}));
    ASSERT_EQ(found[0].programs.size(), 1u);
    EXPECT_EQ(found[0].programs[0].name, "P");
}

TEST_F(CollectionsTest, SortLikeAFileManager) {
    // Created out of order. The expected order ignores case, so "alpha" comes before "Beta", and
    // compares numbers by value, so 2 comes before 10.
    for (const char* file : {"HP34Stat 10.txt", "HP34Stat 2.txt", "HP34Beta.txt", "alphaSolutions.txt"}) {
        collection(file);
    }
    EXPECT_EQ(names(ProgramLibrary::collections(memory)),
              QStringList({"alpha", "Beta", "Stat 2", "Stat 10"}));
}

TEST_F(CollectionsTest, EqualNamesAreBothListedInFileOrder) {
    // Both files reduce to "Math". The file names decide the order: they first differ after
    // "HP34Math", where "." sorts before "S".
    collection("HP34Math.txt", "FIRST");
    collection("HP34MathSolutions.txt", "SECOND");
    const auto found = ProgramLibrary::collections(memory);
    ASSERT_EQ(names(found), QStringList({"Math", "Math"}));
    EXPECT_EQ(found[0].programs[0].name, "FIRST");
    EXPECT_EQ(found[1].programs[0].name, "SECOND");
}

TEST_F(CollectionsTest, AreRereadOnlyWhenACollectionFileChanges) {
    collection("HP34Games.txt", "OLD");
    std::vector<ProgramMemory> families{memory};
    // Without an earlier listing there is nothing to compare with, so a family not yet listed
    // counts as unchanged.
    EXPECT_FALSE(ProgramLibrary::applicationsChanged(families)) << "never listed";
    // This read sets the state that later checks compare against.
    EXPECT_EQ(ProgramLibrary::collections(memory)[0].programs[0].name, "OLD");
    EXPECT_FALSE(ProgramLibrary::applicationsChanged(families));

    writeFile(family() + "/HP34Programs.txt", listingOf("MINE"));
    EXPECT_FALSE(ProgramLibrary::applicationsChanged(families)) << "the user's own file does not count";

    collection("HP34Games.txt", "NEW");
    // "OLD" and "NEW" give files of the same size, and both writes may fall into the same clock
    // tick. Moving the time by 2 seconds makes the change certain to show.
    touch(family() + "/HP34Games.txt", 2);
    EXPECT_TRUE(ProgramLibrary::applicationsChanged(families));
    // Reading again brings the cached state up to date, so the check that follows finds no change.
    EXPECT_EQ(ProgramLibrary::collections(memory)[0].programs[0].name, "NEW");
    EXPECT_FALSE(ProgramLibrary::applicationsChanged(families));

    // Such a file is not listed, yet it is part of the compared state, as someone may be about to
    // fill it in.
    writeFile(family() + "/HP34Empty.txt", "nothing\n");
    EXPECT_TRUE(ProgramLibrary::applicationsChanged(families)) << "a file without programs still counts";
    QFile::remove(family() + "/HP34Games.txt");
    // No check for changes comes first: collections() itself has to notice that the file is gone.
    // The file still there holds no program.
    EXPECT_TRUE(ProgramLibrary::collections(memory).empty());
}

TEST_F(CollectionsTest, AnEditThatKeepsSizeAndModificationTimeIsNoticed) {
    collection("HP34Games.txt", "OLD");
    ASSERT_EQ(ProgramLibrary::collections(memory)[0].programs[0].name, "OLD");
    const std::filesystem::path path = QFile::encodeName(family() + "/HP34Games.txt").toStdString();
    // Taken before the edit and put back after it. With "OLD" and "NEW" of equal length, neither
    // size nor modification time can then reveal the edit.
    const auto time = std::filesystem::last_write_time(path);
    collection("HP34Games.txt", "NEW");
    std::filesystem::last_write_time(path, time);
    EXPECT_TRUE(ProgramLibrary::applicationsChanged({memory}));
    EXPECT_EQ(ProgramLibrary::collections(memory)[0].programs[0].name, "NEW");
}

TEST_F(CollectionsTest, TheStoreBumpsItsRevisionWhenCollectionsChange) {
    UserPrograms store;
    collection("HP34Games.txt");
    // Both the user's programs and the collections are read once, so the store has a known state
    // to compare with and the first check finds nothing new.
    store.programs(memory);
    ProgramLibrary::collections(memory);
    store.checkForChanges();
    EXPECT_EQ(store.revision(), 0);
    collection("HP34More.txt");
    // Created after the first check, so it counts only what the new file causes.
    QSignalSpy spy(&store, &UserPrograms::revisionChanged);
    store.checkForChanges();
    EXPECT_EQ(store.revision(), 1);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(CollectionsTest, AModelWithoutProgramMemoryHasNoneAndTouchesNoFolder) {
    // SetUp has created the data folder. It is removed so that its absence at the end proves that
    // the lookup created nothing.
    QDir(dataFolder()).removeRecursively();
    EXPECT_TRUE(ProgramLibrary::collections(CalculatorModel::hp37e()).empty());
    EXPECT_FALSE(QFileInfo::exists(dataFolder()));
}

TEST_F(CollectionsTest, AModelsCollectionsAreItsFamilysCollections) {
    // The file name carries the HP38C's prefix, but the folder belongs to the family, so the HP38E
    // must list it too, under the same name. The step lines here have two-digit numbers, unlike
    // the three digits of the HP34.
    writeFile(dataFolder() + "/HP38/HP38CLoans.txt", "HP38\nPROGRAM 1\nNAME AMORT\n01 31\nEND\n");
    EXPECT_EQ(names(ProgramLibrary::collections(CalculatorModel::hp38e())), QStringList({"Loans"}));
    EXPECT_EQ(names(ProgramLibrary::collections(CalculatorModel::hp38c())), QStringList({"Loans"}));
}

TEST_F(CollectionsTest, TheBankHandsOutTheCollectionsOfAModelsFamily) {
    // Starts without a data folder, so that a folder made by the bank or by the first lookup would
    // show.
    QDir(dataFolder()).removeRecursively();
    CalculatorOptions options;
    // Gives the same ROM words whatever the file name, so both models have microcode.
    options.rom = [](const QString&) { return std::optional(testapp::Rom().words); };
    options.persistent = false;
    const MicrocodeBank bank({CalculatorModel::hp37e(), CalculatorModel::hp34c()}, options);
    EXPECT_TRUE(bank.collections(CalculatorModel::hp37e()).empty());
    EXPECT_FALSE(QFileInfo::exists(dataFolder())) << "no folder for a model without program memory";

    // writeFile creates the HP34 folder before the bank looks at this family for the first time,
    // so the listing below holds just this one file.
    writeFile(dataFolder() + "/HP34/HP34StatPac.txt", listingOf("MEAN"));
    const auto found = bank.collections(CalculatorModel::hp34c());
    ASSERT_EQ(names(found), QStringList({"Stat Pac"}));
    // The bank adds nothing of its own: asking by model gives the same result as asking by family.
    EXPECT_EQ(found, ProgramLibrary::collections(ProgramMemory::hp34()));
}

} // namespace
