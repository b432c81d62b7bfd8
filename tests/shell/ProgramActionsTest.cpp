/*
 * Runs the real actions for saving, overwriting and deleting programs and for showing their
 * folder, and answers the dialogs they open. A dialog blocks the action, so a test first loads
 * steps into the calculator and queues its answers in order, and only then calls save();
 * afterwards it compares the dialogs seen and the listing on disk. The helper classes that lock a
 * folder, limit file sizes or replace the folder launcher undo their change in the destructor, so
 * their scope decides how long it lasts.
 */
#include "NameDialog.h"
#include "ProgramLibrary.h"
#include "ShellFixture.h"
#include "Strings.h"
#include "TestSupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using TestSupport::clickButton;
using TestSupport::ModalDriver;

namespace {

// Makes a folder read-only while alive. chmod stops ordinary users but not root, who runs CI;
// for root the folder gets the immutable attribute instead (FS_IOC_SETFLAGS, which root may set
// where the file system supports it). locked() tells whether the folder really refuses new files.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : path_(path) {
        if (::geteuid() != 0) {
            // Read and execute rights remain, so the listing can still be read and compared while
            // the folder is locked.
            QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        } else {
            immutable(true);
        }
        // Tries to create a file instead of trusting the calls above, which may have had no
        // effect. If it succeeds, the probe is removed again and locked() returns false, which
        // lets the test skip itself.
        QFile probe(path_ + u"/probe"_s);
        locked_ = !probe.open(QIODevice::WriteOnly);
        if (!locked_) {
            probe.remove();
        }
    }
    // Gives back full owner rights, not the rights found before. Without this the folder's files
    // could not be removed when the test folder is cleaned up.
    ~ReadOnlyFolder() {
        if (::geteuid() != 0) {
            QFile::setPermissions(path_,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        } else {
            immutable(false);
        }
    }
    bool locked() const { return locked_; }

private:
    // Failures are not reported, since a file system may lack these flags. The probe in the
    // constructor shows whether the call worked.
    void immutable(bool on) const {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) {
            return;
        }
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // Changes one bit of the flags just read, so that the folder's other attributes
            // survive both setting and clearing.
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    QString path_;
    bool locked_ = false;
};

// No file of this process may grow beyond 0 bytes while alive (RLIMIT_FSIZE), which stops
// every write, root's too, as a full disk does.
class NoRoomForFiles {
public:
    NoRoomForFiles() {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that the code under test can report.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = old_;
        // Only the soft limit drops. The hard limit stays as copied, because an ordinary user
        // could not raise it again afterwards.
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // The limit is lifted before the signal handler returns. In the reverse order a write in
    // between could end the process.
    ~NoRoomForFiles() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

class ProgramActionsTest : public ShellFixture {
protected:
    const CalculatorModel& hp34c = CalculatorModel::hp34c();

    std::vector<CalculatorProgram> saved() { return store->programs(ProgramMemory::hp34()); }
    void save(std::optional<PickedProgram> over) { ProgramActions::save(hp34c, over, sources()); }
    QByteArray listing() { return readFile(u"HP34Programs.txt"_s); }
    bool listingExists() { return QFileInfo::exists(UserPrograms::url(ProgramMemory::hp34())); }

    void writeSix() {
        std::vector<CalculatorProgram> programs;
        for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
            // The number and the only step are both taken from the size before the insertion: "A"
            // is 1 with step 1, "D" is 4 with step 4. After a deletion has renumbered the
            // programs, the step still tells which one it was.
            programs.push_back(program(static_cast<int>(programs.size()) + 1, QString::fromLatin1(name),
                                       {static_cast<uint8_t>(programs.size() + 1)}));
        }
        writePrograms(programs);
    }
    // The index counts from 0 and the program numbers from 1, so pick(3) is program 4, "D". The
    // pick holds the program as it is at this moment, which lets save() notice a later change.
    PickedProgram pick(int index) { return {saved()[static_cast<size_t>(index)], index}; }

    static std::function<void(QWidget*)> typeName(const QString& name) {
        return [name](QWidget* modal) {
            auto* dialog = qobject_cast<NameDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // Selecting everything makes the insertion replace a proposed name. insert() counts as
            // a user edit, so the text passes the name filter as typing would.
            dialog->field()->selectAll();
            dialog->field()->insert(name);
            dialog->saveButton()->click();
        };
    }
    static std::function<void(QWidget*)> press(const QString& button) {
        return [button](QWidget* modal) { clickButton(modal, button); };
    }

    // Answers are used in the order they were queued, one for each dialog.
    ModalDriver dialogs;
};

TEST_F(ProgramActionsTest, SavingANewProgramAsksForANameAndAppendsIt) {
    writePrograms({program(1, u"OLD"_s)});
    loadIntoCalculator({0x10, 0x20, 0x30});
    dialogs.then(typeName(u" Prog  1 "_s));
    save(std::nullopt);
    EXPECT_EQ(dialogs.seen(), QStringList{u"Save new program"_s});
    const auto programs = saved();
    ASSERT_EQ(programs.size(), 2u);
    // The new program takes the next number, 2, and the typed name arrives with its spaces tidied.
    EXPECT_EQ(programs[1], program(2, u"Prog 1"_s, {0x10, 0x20, 0x30}));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(ProgramActionsTest, OverwritingKeepsTheNumberAndTheProposedName) {
    writeSix();
    loadIntoCalculator({0x41, 0x42});
    dialogs.then([](QWidget* modal) {
        auto* dialog = qobject_cast<NameDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->field()->text(), u"D"_s);
        dialog->saveButton()->click();
    });
    save(pick(3));
    EXPECT_EQ(dialogs.seen(), QStringList{u"Overwrite program 4 \u201CD\u201D"_s});
    const auto programs = saved();
    ASSERT_EQ(programs.size(), 6u);
    EXPECT_EQ(programs[3], program(4, u"D"_s, {0x41, 0x42}));
    // The neighbour is checked as well, since the whole listing holds all six programs and an
    // overwrite must change only one.
    EXPECT_EQ(programs[4], program(5, u"E"_s, {5}));
}

TEST_F(ProgramActionsTest, AnEmptyMemorySavedOverAProgramDeletesItAfterConfirmation) {
    writeSix();
    // With no steps in memory, saving over a program means deleting it, so a question appears in
    // place of the name dialog.
    loadIntoCalculator({});
    dialogs.then([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->informativeText(), Strings::deleteInfo());
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        ASSERT_EQ(box->buttons().size(), 2);
        EXPECT_EQ(box->defaultButton()->text(), u"Delete"_s);
        clickButton(box, u"Delete"_s);
    });
    save(pick(3));
    EXPECT_EQ(dialogs.seen(), QStringList{u"Delete program 4 \u201CD\u201D?"_s});
    const auto programs = saved();
    ASSERT_EQ(programs.size(), 5u);
    EXPECT_EQ(programs[3], program(4, u"E"_s, {5})) << "the following programs move up";
    EXPECT_EQ(programs[4], program(5, u"F"_s, {6}));
}

// Another process deletes the picked program and renumbers the file while the question is open:
// the program now numbered 2 is someone else and must not be overwritten.
TEST_F(ProgramActionsTest, AProgramChangedWhileTheQuestionIsOpenIsNotOverwritten) {
    writeSix();
    loadIntoCalculator({0x41});
    // Picked before the file changes: index 1 is "B", number 2. After the outside edit below the
    // same place holds "C".
    const PickedProgram picked = pick(1);
    QByteArray outside;
    dialogs.then([&](QWidget* modal) {
        writePrograms({program(1, u"A"_s), program(2, u"C"_s), program(3, u"D"_s)});
        // Read after the outside edit, so the comparison at the end shows that save() left the
        // other process's version alone.
        outside = listing();
        auto* dialog = qobject_cast<NameDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->saveButton()->click();
    });
    dialogs.then([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->informativeText(), Strings::programChanged(2, u"B"_s));
        box->defaultButton()->click();
    });
    save(picked);
    EXPECT_EQ(dialogs.seen(), (QStringList{u"Overwrite program 2 \u201CB\u201D"_s, u"Saving failed"_s}));
    EXPECT_EQ(listing(), outside);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(ProgramActionsTest, CancellingChangesNothing) {
    writeSix();
    const QByteArray before = listing();
    // The three calls cover the three questions: an empty memory over a program asks about
    // deleting, steps without a target ask for a new name, and steps over a program ask about
    // overwriting.
    loadIntoCalculator({});
    dialogs.then(press(u"Cancel"_s));
    save(pick(3));
    loadIntoCalculator({0x01});
    dialogs.then(press(u"Cancel"_s));
    save(std::nullopt);
    dialogs.then(press(u"Cancel"_s));
    save(pick(0));
    EXPECT_EQ(dialogs.seen(), (QStringList{u"Delete program 4 \u201CD\u201D?"_s, u"Save new program"_s,
                                           u"Overwrite program 1 \u201CA\u201D"_s}));
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(ProgramActionsTest, SavingAnEmptyMemoryAsNewOnlySaysThereIsNothingToSave) {
    loadIntoCalculator({});
    dialogs.then([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->informativeText(), u"There is nothing to save."_s);
        EXPECT_EQ(box->buttons().size(), 1);
        box->defaultButton()->click();
    });
    save(std::nullopt);
    EXPECT_EQ(dialogs.seen(), QStringList{u"Program memory is empty."_s});
    // Not even an empty listing may be created.
    EXPECT_FALSE(listingExists());
}

TEST_F(ProgramActionsTest, WithoutAReadableProgramNothingHappens) {
    writeSix();
    const QByteArray before = listing();
    (*bank)[hp34c].setPower(false);
    // Three cases without a program to read: saving as new and saving over a program while the
    // calculator is off, then a model without program memory.
    save(std::nullopt);
    save(pick(3));
    ProgramActions::save(CalculatorModel::hp31e(), std::nullopt, sources());
    // Gives a dialog that opens late the time to appear, so that an empty list of dialogs means
    // something.
    QTest::qWait(50);
    EXPECT_TRUE(dialogs.seen().isEmpty());
    EXPECT_EQ(listing(), before);
}

// The alert shows the reason, and the file stays as it was.
void expectSavingFailed(ModalDriver& dialogs) {
    // This only queues the answer, so it has to be called after the answer to the dialog that
    // comes before the alert.
    dialogs.then([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->informativeText().isEmpty());
        EXPECT_EQ(box->buttons().size(), 1);
        box->defaultButton()->click();
    });
}

TEST_F(ProgramActionsTest, AReadOnlyProgramFolderShowsTheFailureAndKeepsTheFile) {
    writeSix();
    const QByteArray before = listing();
    const auto programsBefore = saved();
    // Locked only after the listing has been written and read, as the setup itself needs to write
    // into this folder.
    ReadOnlyFolder readOnly(familyFolder());
    if (!readOnly.locked()) {
        GTEST_SKIP() << "this file system lets root write into any folder";
    }
    loadIntoCalculator({0x07});
    dialogs.then(typeName(u"NEW"_s));
    expectSavingFailed(dialogs);
    save(std::nullopt);
    // Deleting also has to write the listing, so it must fail in the same way as adding a program.
    loadIntoCalculator({});
    dialogs.then(press(u"Delete"_s));
    expectSavingFailed(dialogs);
    save(pick(1));
    EXPECT_EQ(dialogs.seen(), (QStringList{u"Save new program"_s, u"Saving failed"_s,
                                           u"Delete program 2 \u201CB\u201D?"_s, u"Saving failed"_s}));
    EXPECT_EQ(listing(), before);
    // The store's programs are compared too: a failed save must not leave the change in memory.
    EXPECT_EQ(saved(), programsBefore);
}

// Works as root and on every file system: no write can replace a folder with a file.
TEST_F(ProgramActionsTest, AListingPathTakenByAFolderShowsTheFailure) {
    // The inner folder keeps the outer one from being empty, so it could not be cleared away by a
    // plain rmdir to make room for the file.
    ASSERT_TRUE(QDir().mkpath(familyFolder() + u"/HP34Programs.txt/inside"_s));
    loadIntoCalculator({0x07});
    dialogs.then(typeName(u"NEW"_s));
    expectSavingFailed(dialogs);
    save(std::nullopt);
    EXPECT_EQ(dialogs.seen(), (QStringList{u"Save new program"_s, u"Saving failed"_s}));
    EXPECT_TRUE(QFileInfo(familyFolder() + u"/HP34Programs.txt/inside"_s).isDir());
}

// A full disk, as root too: the buffered write fails only at the flush, and the listing
// must stay as it was.
TEST_F(ProgramActionsTest, AWriteThatFailsShowsTheFailureAndKeepsTheFile) {
    writeSix();
    const QByteArray before = listing();
    loadIntoCalculator({0x07});
    dialogs.then(typeName(u"NEW"_s));
    dialogs.then([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), u"Saving failed"_s);
        EXPECT_FALSE(box->informativeText().isEmpty());
        box->defaultButton()->click();
    });
    {
        // The limit holds for the whole process, so it covers only the save. The block ends it
        // before the checks below.
        NoRoomForFiles full;
        save(pick(2));
    }
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(saved()[2], program(3, u"C"_s, {3}));
}

// Takes the place of the file manager; answers `opens`.
class FolderOpener {
public:
    // The initialiser keeps the old launcher before the body replaces it. The launcher is shared
    // by the whole process, so the destructor has to put it back; the lambda holds a pointer to
    // this object and must not be called after that.
    explicit FolderOpener(bool opens) : saved_(ProgramActions::folderLauncher()) {
        ProgramActions::folderLauncher() = [this, opens](const QString& folder,
                                                         const std::function<void()>&) {
            opened << folder;
            return opens;
        };
    }
    ~FolderOpener() { ProgramActions::folderLauncher() = saved_; }

    QStringList opened;

private:
    ProgramActions::FolderLauncher saved_;
};

TEST_F(ProgramActionsTest, ShowFolderMakesTheFamilyFoldersAndOpensTheModelsFamilyFolder) {
    // Starts without any folder, so the folders found below must have been made by showFolder().
    QDir(UserPrograms::folder()).removeRecursively();
    FolderOpener opener(true);
    ProgramActions::showFolder(CalculatorModel::hp34c());
    // The HP-31E has no program memory and no family folder of its own, so the common folder above
    // the families is opened.
    ProgramActions::showFolder(CalculatorModel::with(u"31e"_s));
    EXPECT_EQ(opener.opened,
              (QStringList{QDir::toNativeSeparators(UserPrograms::folder(ProgramMemory::hp34())),
                           QDir::toNativeSeparators(UserPrograms::folder())}));
    for (const char* family : {"HP33", "HP34", "HP38"}) {
        EXPECT_TRUE(QFileInfo(UserPrograms::folder() + u'/' + QString::fromLatin1(family)).isDir()) << family;
    }
    EXPECT_EQ(dialogs.seen(), QStringList{});
}

TEST_F(ProgramActionsTest, ShowFolderWithoutAFileManagerSaysWhereTheFolderIs) {
    FolderOpener opener(false);
    // Filled from inside the dialog and compared after it has closed, when the message box may no
    // longer exist.
    QString info;
    dialogs.then([&info](QWidget* modal) {
        info = qobject_cast<QMessageBox*>(modal)->informativeText();
        TestSupport::clickButton(modal, u"OK"_s);
    });
    ProgramActions::showFolder(CalculatorModel::with(u"38c"_s));
    EXPECT_EQ(dialogs.seen(), QStringList{u"No file manager could open the program folder."_s});
    // Only the end of the text is compared: the path has to come last, whatever sentence leads up
    // to it.
    EXPECT_TRUE(info.endsWith(QDir::toNativeSeparators(UserPrograms::folder(ProgramMemory::hp38c()))))
        << info.toStdString();
    EXPECT_EQ(dialogs.unexpected(), 0);
}

} // namespace
