// The user's program store: folder creation with the collections, saving, deleting,
// renumbering, outside edits and failing writes.

#include "StorageFixture.h"

#include "ProgramLibrary.h"
#include "UserPrograms.h"

#include <QSignalSpy>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Steps = std::vector<std::uint8_t>;

const ProgramMemory& hp34 = ProgramMemory::hp34();

// Builds a program without an error, with a single step unless others are given, to be written to
// a listing or compared with what the store returns.
CalculatorProgram program(int number, const QString& name, const Steps& steps = {0x01}) {
    return CalculatorProgram{number, name, steps, std::nullopt};
}

std::vector<int> numbers(const std::vector<CalculatorProgram>& programs) {
    std::vector<int> result;
    for (const CalculatorProgram& p : programs) {
        result.push_back(p.number);
    }
    return result;
}

QStringList programNames(const std::vector<CalculatorProgram>& programs) {
    QStringList result;
    for (const CalculatorProgram& p : programs) {
        result << p.name;
    }
    return result;
}

class UserProgramsTest : public StorageTest {
protected:
    // Built before SetUp redirects the data folder, so the tests rely on the store working out its
    // paths when asked and not when it is constructed.
    UserPrograms store;

    QString listing() const { return dataFolder() + "/HP34/HP34Programs.txt"; }

    // Writes the user's listing as a hand-edited file would be.
    void writeListing(const std::vector<CalculatorProgram>& programs, const ProgramMemory& memory = hp34) {
        // Writes behind the store's back. It also creates the family folder, so a store that looks
        // afterwards finds an existing folder and copies no collections.
        writeFile(dataFolder() + u'/' + memory.folder + u'/' + memory.userFile + ".txt",
                  ProgramLibrary::format(programs, memory).toLatin1());
    }
};

TEST_F(UserProgramsTest, TheFirstLookCreatesTheFolderWithTheFamilysCollections) {
    writeFile(resources() + "/HP34CMath.txt", "HP34\n");
    writeFile(resources() + "/HP34Games.txt", "HP34\n");
    // Belongs to another family and must not be copied into the HP34 folder.
    writeFile(resources() + "/HP33Stat.txt", "HP33\n");
    // The copied files are collections, not the user's programs, so the list stays empty. Creating
    // the folder does not count as a change either, as the revision below shows.
    EXPECT_TRUE(store.programs(hp34).empty());
    EXPECT_EQ(QDir(dataFolder() + "/HP34").entryList(QDir::Files),
              QStringList({"HP34CMath.txt", "HP34Games.txt"}));
    EXPECT_EQ(store.revision(), 0);

    // Only a new folder gets them: a collection the user removed stays removed.
    QFile::remove(dataFolder() + "/HP34/HP34Games.txt");
    // Looks again with the folder present. The removed file is still among the resources, so a
    // second copy would bring it back.
    store.programs(hp34);
    EXPECT_EQ(QDir(dataFolder() + "/HP34").entryList(QDir::Files), QStringList({"HP34CMath.txt"}));
    EXPECT_EQ(UserPrograms::url(hp34), listing());
    EXPECT_EQ(UserPrograms::folder(), dataFolder());
}

TEST_F(UserProgramsTest, SavesANewProgramUnderAFreeNumber) {
    struct Case {
        std::vector<int> existing;
        int expected;
    };
    // The search starts at the number of programs plus one and goes up while that number is taken.
    // {1, 2, 4} starts at 4, which is taken, and gives 5. {2, 9} starts at 3, which is free, so
    // neither the gap at 1 nor 10 is used.
    for (const Case& c :
         {Case{{}, 1}, Case{{1, 2, 5}, 4}, Case{{1, 2, 4}, 5}, Case{{3, 3, 3}, 4}, Case{{2, 9}, 3}}) {
        std::vector<CalculatorProgram> programs;
        for (int n : c.existing) {
            programs.push_back(program(n, "OLD"));
        }
        writeListing(programs);
        // The same store reads each case's file, so the modification time is moved by a different
        // amount each time to make the rewrite stand out.
        touch(listing(), static_cast<int>(c.existing.size()) + 1);
        // save() returns the reason for a failure, so an empty result means success.
        ASSERT_FALSE(store.save({0x10, 0x20}, "NEW", std::nullopt, hp34));
        const auto saved = store.programs(hp34);
        ASSERT_EQ(saved.size(), c.existing.size() + 1);
        // The new program goes to the end of the list, whatever number it gets.
        EXPECT_EQ(saved.back().number, c.expected);
        EXPECT_EQ(saved.back().steps, (Steps{0x10, 0x20}));
    }
}

TEST_F(UserProgramsTest, SavingOverAProgramKeepsItsPlaceAndDropsItsError) {
    const QByteArray before = "HP34\nPROGRAM 1\nNAME A\n001 31\nEND\n";
    const QByteArray after = "PROGRAM 3\nNAME C\nEND\n";
    // Program 2 jumps from step 001 to 003, which gives it an error without hiding it from the
    // list.
    writeFile(listing(), before + "PROGRAM 2\nNAME B\n001 31\n003 31\nEND\n" + after);
    ASSERT_TRUE(store.programs(hp34)[1].error);
    QSignalSpy changing(&store, &UserPrograms::aboutToChange);
    QSignalSpy changed(&store, &UserPrograms::revisionChanged);
    // A pick holds the number, the name and the zero-based position in the list. Here it means the
    // second entry.
    ASSERT_FALSE(store.save({0x05}, "BB", ProgramPick{2, "B", 1}, hp34));
    const auto saved = store.programs(hp34);
    EXPECT_EQ(numbers(saved), (std::vector<int>{1, 2, 3}));
    // program() sets no error, so this comparison also shows that the old one is gone.
    EXPECT_EQ(saved[1], program(2, "BB", {0x05}));
    EXPECT_EQ(store.revision(), 1);
    // One save announces itself once before the change and once after it.
    EXPECT_EQ(changing.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    // The bytes before and after the program must be unchanged, including program 3, which has no
    // steps.
    EXPECT_EQ(readFile(listing()), before + ProgramLibrary::formatProgram(saved[1], hp34).toLatin1() + after);
}

TEST_F(UserProgramsTest, DeletingRenumbersTheRest) {
    writeListing({program(1, "A"), program(2, "B"), program(3, "C"), program(4, "D"), program(7, "E")});
    // Removing the second of 1, 2, 3, 4, 7 leaves 1, 3, 4, 7, which become 1 to 4. The gap before
    // 7 closes as well.
    ASSERT_FALSE(store.remove({2, "B", 1}, hp34));
    const auto left = store.programs(hp34);
    EXPECT_EQ(numbers(left), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(programNames(left), QStringList({"A", "C", "D", "E"}));
    EXPECT_EQ(readFile(listing()), ProgramLibrary::format(left, hp34).toLatin1());

    // "E" was number 7 and is now number 4 at position 3, so the pick has to use the new values.
    ASSERT_FALSE(store.remove({4, "E", 3}, hp34)) << "the last one";
    EXPECT_EQ(readFile(listing()), ProgramLibrary::format(store.programs(hp34), hp34).toLatin1());
}

TEST_F(UserProgramsTest, OfTwoProgramsWithOneNumberOnlyThePickedOneIsTouched) {
    // Numbers need not be unique in a listing, so the position and name in the pick must tell the
    // two programs with number 2 apart.
    const std::vector<CalculatorProgram> twins = {program(1, "A"), program(2, "FIRST"), program(2, "SECOND"),
                                                  program(3, "C")};
    writeListing(twins);
    ASSERT_EQ(store.programs(hp34), twins);

    // Position 2 is the second twin. A search by number alone would hit "FIRST".
    ASSERT_FALSE(store.save({0x09}, "NEW", ProgramPick{2, "SECOND", 2}, hp34));
    EXPECT_EQ(programNames(store.programs(hp34)), QStringList({"A", "FIRST", "NEW", "C"}));

    // Removing the other twin leaves 1, 2, 3, so the duplicate number is gone too.
    ASSERT_FALSE(store.remove({2, "FIRST", 1}, hp34));
    EXPECT_EQ(programNames(store.programs(hp34)), QStringList({"A", "NEW", "C"}));
    EXPECT_EQ(numbers(store.programs(hp34)), (std::vector<int>{1, 2, 3}));
}

// A listing as people leave it: notes, a program with a bad step, a PROGRAM line without a
// number, and a last program without END. Only the program concerned may change.
TEST_F(UserProgramsTest, SaveOverwriteAndDeleteChangeOnlyTheirProgram) {
    const QByteArray notes = "HP34\nMy notes: keep these.\n\n";
    const QByteArray good = "PROGRAM 1\nNAME GOOD\n001 31\nEND\n";
    const QByteArray between = "\n  between the programs\n";
    const QByteArray bad = "PROGRAM 2\nNAME BAD\n001 31\n002  31\n003  FOO\n004 31\nEND\n";
    // "PROGRAM one" has no number and "UNFINISHED" has no END, so neither appears in the list
    // below, but their text has to survive. The last line also lacks its line break.
    const QByteArray tail = "PROGRAM one\n001 31\nEND\nPROGRAM 3\nNAME UNFINISHED\n001 31";
    writeFile(listing(), notes + good + between + bad + tail);
    ASSERT_EQ(programNames(store.programs(hp34)), QStringList({"GOOD", "BAD"}));

    ASSERT_FALSE(store.save({0x05}, "NEW", std::nullopt, hp34));
    // Two programs are listed, so the new one gets 3. The unfinished "PROGRAM 3" in the tail does
    // not count as taken.
    const QByteArray added = ProgramLibrary::formatProgram(program(3, "NEW", {0x05}), hp34).toLatin1();
    // The first line break ends the unfinished last line and the second leaves a blank line before
    // the new program.
    EXPECT_EQ(readFile(listing()), notes + good + between + bad + tail + "\n\n" + added);

    ASSERT_FALSE(store.save({0x06}, "BETTER", ProgramPick{1, "GOOD", 0}, hp34));
    const QByteArray better = ProgramLibrary::formatProgram(program(1, "BETTER", {0x06}), hp34).toLatin1();
    // Only the bytes from the PROGRAM line to END are replaced. The notes, the bad program and the
    // tail keep their exact text.
    EXPECT_EQ(readFile(listing()), notes + better + between + bad + tail + "\n\n" + added);

    ASSERT_FALSE(store.remove({1, "BETTER", 0}, hp34));
    // Renumbering touches only the number in the PROGRAM lines: BAD goes from 2 to 1 and NEW from
    // 3 to 2. The bad step lines keep even their odd spacing, and the unfinished program in the
    // tail keeps its 3.
    QByteArray renumbered = bad;
    renumbered.replace("PROGRAM 2", "PROGRAM 1");
    QByteArray addedRenumbered = added;
    addedRenumbered.replace("PROGRAM 3", "PROGRAM 2");
    // The blank line after the deleted program goes with it, but the note that follows stays.
    EXPECT_EQ(readFile(listing()),
              notes + "  between the programs\n" + renumbered + tail + "\n\n" + addedRenumbered);
    const auto left = store.programs(hp34);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(left[0].error) << "the bad program keeps its error, steps and all";
    EXPECT_EQ(left[1].name, "NEW");
}

TEST_F(UserProgramsTest, KeepsTheListingsLineBreaks) {
    writeFile(listing(), "HP34\r\n\r\nPROGRAM 1\r\nNAME A\r\nEND\r\n");
    ASSERT_FALSE(store.save({0x05}, "B", std::nullopt, hp34));
    // Once the CR LF pairs are taken out, a line feed still left would show that the new program
    // was written with the wrong line break.
    EXPECT_FALSE(readFile(listing()).replace("\r\n", "").contains('\n'));
    EXPECT_EQ(programNames(store.programs(hp34)), QStringList({"A", "B"}));
}

// The file changed between the pick in the menu and the write: another process deleted the
// picked program and renumbered the rest.
TEST_F(UserProgramsTest, AStalePickWritesNothing) {
    writeListing({program(1, "A"), program(2, "B"), program(3, "C")});
    ASSERT_EQ(store.programs(hp34).size(), 3u);
    // Valid for the first listing. After the outside edit position 1 still has number 2, but its
    // name is "C", so number and position alone would let the write hit the wrong program.
    const ProgramPick pick{2, "B", 1};
    writeListing({program(1, "A"), program(2, "C")});
    const QByteArray outside = readFile(listing());
    // Both calls run before the first pass of the loop, so the file is compared only after save
    // and remove have each been refused.
    for (const auto& why : {store.save({0x07}, "X", pick, hp34), store.remove(pick, hp34)}) {
        ASSERT_TRUE(why);
        // The reason names the program that was picked, by number and name.
        EXPECT_TRUE(why->contains("2") && why->contains("B")) << why->toStdString();
    }
    EXPECT_EQ(readFile(listing()), outside);
    // Refused writes are not announced as changes.
    EXPECT_EQ(store.revision(), 0);
    // The listing now has two programs, so position 2 no longer exists, although this pick was
    // valid for the first version.
    EXPECT_TRUE(store.save({0x07}, "X", ProgramPick{3, "C", 2}, hp34)) << "beyond the end";
    EXPECT_TRUE(store.save({0x07}, "X", ProgramPick{2, "B", 2}, hp34)) << "another name there";
}

TEST_F(UserProgramsTest, NoticesOutsideEditsOnceAndRereads) {
    ASSERT_FALSE(store.save({0x01}, "MINE", std::nullopt, hp34));
    store.checkForChanges();
    // The 1 comes from the save itself. The check must not add a second change for the same write.
    EXPECT_EQ(store.revision(), 1) << "our own write is no outside change";

    writeListing({program(1, "EDITED"), program(2, "MORE")});
    // Makes the modification time differ from that of the store's own write, even if both happened
    // within one clock tick.
    touch(listing(), 3);
    store.checkForChanges();
    // The first check takes over the new state, so the second finds nothing and the revision rises
    // only by one.
    store.checkForChanges();
    EXPECT_EQ(store.revision(), 2);
    EXPECT_EQ(programNames(store.programs(hp34)), QStringList({"EDITED", "MORE"}));

    QFile::remove(listing());
    // This read already takes in that the file is gone, which leaves no difference for the check
    // that follows.
    EXPECT_TRUE(store.programs(hp34).empty());
    store.checkForChanges();
    EXPECT_EQ(store.revision(), 2) << "the missing file was already read as missing";
}

TEST_F(UserProgramsTest, NoticesAnEditThatKeepsSizeAndModificationTime) {
    writeListing({program(1, "ALPHA")});
    ASSERT_EQ(programNames(store.programs(hp34)), QStringList({"ALPHA"}));
    // "ALPHA" and "OMEGA" are equally long, so with this time put back the file has the same size
    // and modification time as before.
    const auto time = std::filesystem::last_write_time(QFile::encodeName(listing()).toStdString());
    writeListing({program(1, "OMEGA")});
    std::filesystem::last_write_time(QFile::encodeName(listing()).toStdString(), time);
    store.checkForChanges();
    EXPECT_EQ(store.revision(), 1);
    EXPECT_EQ(programNames(store.programs(hp34)), QStringList({"OMEGA"}));
}

// Whatever lies under the listing's name, reading returns at once and nothing is overwritten.
TEST_F(UserProgramsTest, AListingThatIsNoRegularFileOrTooLargeIsNotReadNorOverwritten) {
    // The POSIX calls below need the path as bytes in the file system's encoding.
    const QByteArray path = QFile::encodeName(listing());
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    // Plain reading would go wrong with each of these: opening a FIFO blocks until a writer comes,
    // /dev/zero has no end, a folder has no content to read, and 9 MB is above the limit of 8 MB.
    const Case cases[] = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(path.constData(), 0600), 0); }, "not a regular file"},
        {"link to /dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", path.constData()), 0); },
         "not a regular file"},
        {"folder", [&] { QDir().mkpath(listing()); }, "not a regular file"},
        {"9 MB", [&] { writeFile(listing(), QByteArray(9 * 1024 * 1024, 'x')); }, "larger than 8 MB"},
    };
    for (const Case& c : cases) {
        // A new store for each case, so that nothing read in the previous one can influence the
        // result.
        UserPrograms fresh;
        // mkfifo and symlink do not create parent folders, so the family folder has to exist
        // first.
        QDir().mkpath(dataFolder() + "/HP34");
        c.make();
        EXPECT_TRUE(fresh.programs(hp34).empty()) << c.name;
        // An empty list alone could also mean that there is no file. The read problem tells the
        // two apart.
        ASSERT_TRUE(fresh.readProblem(hp34)) << c.name;
        EXPECT_EQ(*fresh.readProblem(hp34), c.reason) << c.name;
        const std::optional<QString> why = fresh.save({0x01}, "X", std::nullopt, hp34);
        ASSERT_TRUE(why) << c.name;
        // The save is refused for the same reason as the read, since writing would replace content
        // the store has not seen.
        EXPECT_TRUE(why->contains(c.reason)) << why->toStdString();
        const QFileInfo after(listing());
        // An overwritten listing would be a small regular file. The link has to be excluded
        // because isFile() follows it, and the size separates a new listing from the 9 MB file.
        EXPECT_FALSE(after.isFile() && !after.isSymLink() && after.size() < 1024)
            << c.name << ": overwritten";
        // Clears the name for the next case. It removes a folder too, and of a link only the link
        // itself.
        std::filesystem::remove_all(path.toStdString());
    }
}

TEST_F(UserProgramsTest, BothHp38ModelsSeeTheSamePrograms) {
    // Saved through the HP38E and read through the HP38C: both lead to the same folder and file.
    ASSERT_FALSE(store.save({0x01, 0x02}, "LOAN", std::nullopt, ProgramMemory::hp38e()));
    const auto seen = store.programs(ProgramMemory::hp38c());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "LOAN");
    EXPECT_TRUE(QFile::exists(dataFolder() + "/HP38/HP38Programs.txt"));
}

TEST_F(UserProgramsTest, WritesLatin1AndRefusesWhatLatin1CannotHold) {
    ASSERT_FALSE(store.save({0x01}, "Café", std::nullopt, hp34));
    const QByteArray written = readFile(listing());
    // The accented letter takes the single byte E9, not the two bytes of UTF-8.
    EXPECT_TRUE(written.contains("NAME Caf\xE9\n"));

    const auto before = store.programs(hp34);
    // The euro sign has no place in Latin-1. The save must fail as a whole instead of writing a
    // substitute character.
    const std::optional<QString> why = store.save({0x02}, "Price €", std::nullopt, hp34);
    ASSERT_TRUE(why);
    EXPECT_TRUE(why->contains("€")) << why->toStdString();
    EXPECT_TRUE(why->contains("U+20AC")) << why->toStdString();
    EXPECT_EQ(readFile(listing()), written);
    // The list in memory must not gain the refused program either, and the revision stays at the 1
    // of the first save.
    EXPECT_EQ(store.programs(hp34), before);
    EXPECT_EQ(store.revision(), 1);
    // A QString holds this character as two surrogates. The message must give the one code point
    // they form, not one of the halves.
    EXPECT_TRUE(store.save({0x02}, "Note 🎵", std::nullopt, hp34)->contains("U+1F3B5"));
    // The wildcard and the hidden files are there to catch leftovers whose names are derived from
    // the listing's.
    EXPECT_EQ(QDir(dataFolder() + "/HP34").entryList({"HP34Programs*"}, QDir::Files | QDir::Hidden),
              QStringList({"HP34Programs.txt"}))
        << "no temporary file is left behind";
}

// Works also as root: no permission can make a regular file into a folder.
TEST_F(UserProgramsTest, AProgramFolderThatCannotBeCreatedFailsTheSave) {
    // A regular file takes the place of the data folder, so the HP34 folder below it cannot be
    // created.
    writeFile(dataFolder(), "not a folder");
    // Reading just finds no programs. The obstacle is reported only when something is to be
    // written.
    EXPECT_TRUE(store.programs(hp34).empty());
    const std::optional<QString> why = store.save({0x01}, "X", std::nullopt, hp34);
    ASSERT_TRUE(why);
    EXPECT_TRUE(why->contains("HP34")) << why->toStdString();
    // The file in the way is neither removed nor replaced.
    EXPECT_EQ(readFile(dataFolder()), "not a folder");
    EXPECT_TRUE(store.programs(hp34).empty());
    EXPECT_EQ(store.revision(), 0);
    EXPECT_TRUE(store.remove({1, "X", 0}, hp34));
}

// chmod does not stop root, who runs CI; there the test above covers the failure instead.
TEST_F(UserProgramsTest, AReadOnlyFamilyFolderFailsTheSaveAndKeepsTheFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    writeListing({program(1, "KEEP")});
    const QByteArray original = readFile(listing());
    // Read while the folder is still writable, to compare with the list after the failed writes.
    const auto before = store.programs(hp34);
    const QString family = dataFolder() + "/HP34";
    // The folder can still be entered and the listing read, but no file can be created, renamed or
    // removed in it.
    QFile::setPermissions(family, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const std::optional<QString> saved = store.save({0x02}, "NEW", std::nullopt, hp34);
    const std::optional<QString> removed = store.remove({1, "KEEP", 0}, hp34);
    // Restored before the first ASSERT, which could leave the test early. A folder left read-only
    // could not be emptied when the temporary folder is cleaned up.
    QFile::setPermissions(family, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(removed);
    EXPECT_TRUE(saved->contains("HP34Programs.txt")) << saved->toStdString();
    EXPECT_EQ(readFile(listing()), original);
    // Failed writes leave both the file and the list in memory as they were, and the revision does
    // not move.
    EXPECT_EQ(store.programs(hp34), before);
    EXPECT_EQ(store.revision(), 0);
}

} // namespace
