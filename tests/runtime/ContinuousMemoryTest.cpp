// Continuous memory: kept across power-off, stored under "ram.<id>", restored at construction,
// saved while running, and the bank that saves every calculator at the end.

#include "TestApp.h"

#include "CalculatorProgram.h"
#include "ContinuousMemory.h"
#include "MicrocodeBank.h"
#include "MicrocodeCalculator.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testapp::FakeClock;
using testapp::Rom;

namespace {

// Each call builds a new QSettings for the same store. A change made through the temporary is
// written out at the latest when it is destroyed at the end of the statement, so the tests never
// hold a settings object open while a calculator uses the store.
QSettings settings() {
    return QSettings(QStringLiteral("Orvane"), QStringLiteral("Orvane"));
}

QVariant storedEntry(const QString& id) {
    return settings().value(ContinuousMemory::key(id));
}

// The tests share one settings store, so SetUp empties it; otherwise an entry left by one test
// would be restored by the calculators of the next. Time comes from the fixture's clock, which
// moves only when a test advances it.
class ContinuousMemoryTest : public ::testing::Test {
protected:
    FakeClock clock;

    void SetUp() override { settings().clear(); }

    CalculatorOptions options(bool withRom = true) {
        CalculatorOptions o;
        if (withRom) {
            o.rom = [](const QString&) { return std::optional(Rom().words); };
        } else {
            // An empty optional stands for a missing ROM, as opposed to a ROM with no words in it.
            o.rom = [](const QString&) { return std::optional<std::vector<std::uint16_t>>(); };
        }
        // The lambda reads the clock through the fixture, so calculators made with these options
        // must not outlive it. Locals of a test body meet that rule.
        o.clock = [this] { return clock.now; };
        return o;
    }

    // A RAM whose every register differs from every other and from zero.
    static ContinuousMemory::RAM pattern(int registers, std::uint8_t seed) {
        ContinuousMemory::RAM ram(static_cast<std::size_t>(registers));
        for (int r = 0; r < registers; ++r) {
            for (int b = 0; b < 7; ++b) {
                // The cast wraps at 256: with seed 3, byte 0 of register 36 is 3 + 252 = 255 and
                // byte 1 is 0. Registers still differ, because steps of 7 repeat a first byte only
                // after 256 registers.
                ram[static_cast<std::size_t>(r)][static_cast<std::size_t>(b)] =
                    static_cast<std::uint8_t>(seed + r * 7 + b);
            }
        }
        return ram;
    }
};

TEST_F(ContinuousMemoryTest, TheEntryIsThePackedRegistersInOrder) {
    ContinuousMemory::RAM ram(2);
    ram[0] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC};
    ram[1] = {1, 2, 3, 4, 5, 6, 7};
    const QByteArray bytes = ContinuousMemory::encode(ram);
    // Two registers of seven bytes give 14 bytes with no header or length, register 0 first and
    // byte 0 first within each. That is why decode has to be told the register count.
    EXPECT_EQ(bytes, QByteArray::fromHex("1032547698badc01020304050607"));
    EXPECT_EQ(ContinuousMemory::decode(bytes, 2), std::optional(ram));
    EXPECT_EQ(ContinuousMemory::key("34c"), "ram.34c");
}

TEST_F(ContinuousMemoryTest, SurvivesANormalQuitAndARelaunchByteForByte) {
    const ContinuousMemory::RAM ram = pattern(64, 3);
    {
        MicrocodeBank bank({CalculatorModel::hp34c()}, options());
        bank[CalculatorModel::hp34c()].processor()->ram = ram;
        // The quit is queued and takes effect once exec() is running; a direct call before exec()
        // would find no event loop to end. The bank is still alive when the loop finishes.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
    }
    EXPECT_EQ(storedEntry("34c").toByteArray().size(), 448);
    // The bank and its calculators are gone by now, so the RAM can reach this new calculator only
    // through the stored entry of 64 * 7 = 448 bytes.
    MicrocodeCalculator relaunched(CalculatorModel::hp34c(), options());
    EXPECT_EQ(relaunched.processor()->ram, ram);
}

TEST_F(ContinuousMemoryTest, PowerOffStoresAndTheRamComesBackWithoutReadingIt) {
    MicrocodeCalculator calculator(CalculatorModel::hp38c(), options());
    const ContinuousMemory::RAM ram = pattern(48, 11);
    calculator.processor()->ram = ram;
    calculator.setPower(false);
    EXPECT_EQ(storedEntry("38c").toByteArray(), ContinuousMemory::encode(ram));
    // With the entry removed while the calculator is off, the RAM seen after switching on must
    // have been kept in memory. Reading the store again would find nothing.
    settings().remove(ContinuousMemory::key("38c"));
    calculator.setPower(true);
    EXPECT_EQ(calculator.processor()->ram, ram);
}

TEST_F(ContinuousMemoryTest, AnEntryOfTheWrongLengthIsIgnoredAndKept) {
    // The 38c has 48 registers, so a valid entry has 48 * 7 = 336 bytes. The lengths tried are one
    // too short, one too long and empty; each must leave the RAM all zero.
    for (int length : {335, 337, 0}) {
        const QByteArray wrong(length, '\x55');
        settings().setValue(ContinuousMemory::key("38c"), wrong);
        MicrocodeCalculator calculator(CalculatorModel::hp38c(), options());
        EXPECT_EQ(calculator.processor()->ram, ContinuousMemory::RAM(48)) << length;
        // Rejecting an entry must not erase or overwrite it: construction leaves the stored bytes
        // as they were.
        EXPECT_EQ(storedEntry("38c").toByteArray(), wrong) << length;
    }
}

TEST_F(ContinuousMemoryTest, AnEntryThatIsNoBinaryValueIsIgnored) {
    // The text has 32 * 7 = 224 characters, exactly the byte count of a valid 33c entry. A length
    // check after converting it to bytes would accept it, so the type of the value has to be
    // checked as well.
    const QString text(224, u'1');
    for (const QVariant& value : {QVariant(text), QVariant(224), QVariant(QStringList{text})}) {
        settings().setValue(ContinuousMemory::key("33c"), value);
        settings().sync();
        MicrocodeCalculator calculator(CalculatorModel::hp33c(), options());
        EXPECT_EQ(calculator.processor()->ram, ContinuousMemory::RAM(32)) << value.typeName();
        EXPECT_FALSE(calculator.savedRAM()) << value.typeName();
    }
}

TEST_F(ContinuousMemoryTest, AModelWithoutContinuousMemoryNeverWrites) {
    MicrocodeBank bank({CalculatorModel::hp33e(), CalculatorModel::hp38e()}, options());
    // The loop goes through the occasions that make a continuous memory model save: a tick after a
    // long time, leaving the screen and switching off. The RAM is changed first, so there would be
    // something to write.
    for (MicrocodeCalculator* calculator : bank.calculators()) {
        calculator->processor()->ram[0] = {1, 1, 1, 1, 1, 1, 1};
        calculator->setActive(true);
        clock.advance(60s);
        calculator->tick();
        calculator->setActive(false);
        calculator->setPower(false);
    }
    bank.saveAll();
    EXPECT_TRUE(settings().allKeys().isEmpty()) << settings().allKeys().join(",").toStdString();
}

TEST_F(ContinuousMemoryTest, WithoutARomTheLoadedEntryIsWrittenBackUnchanged) {
    const QByteArray entry = ContinuousMemory::encode(pattern(64, 5));
    settings().setValue(ContinuousMemory::key("34c"), entry);
    {
        MicrocodeBank bank({CalculatorModel::hp34c(), CalculatorModel::hp33c()}, options(false));
        // The bank has read the entry by now. Clearing the store means that the bytes found at the
        // end were written back from memory, not merely left alone.
        settings().clear();
        bank.saveAll();
    }
    EXPECT_EQ(storedEntry("34c").toByteArray(), entry);
    // The 33c found no entry at construction and has no ROM to run, so nothing may be stored for
    // it, not even a block of zeros.
    EXPECT_FALSE(storedEntry("33c").isValid());
}

TEST_F(ContinuousMemoryTest, TheBankSavesCalculatorsThatAreOnAndOff) {
    MicrocodeBank bank({CalculatorModel::hp33c(), CalculatorModel::hp34c()}, options());
    MicrocodeCalculator& on = bank[CalculatorModel::hp34c()];
    MicrocodeCalculator& off = bank[CalculatorModel::hp33c()];
    off.processor()->ram = pattern(32, 1);
    off.setPower(false);
    on.processor()->ram = pattern(64, 2);
    // Switching off has already stored the 33c. Clearing the store makes saveAll() write both
    // entries itself, whatever the power state.
    settings().clear();
    bank.saveAll();
    EXPECT_EQ(storedEntry("33c").toByteArray(), ContinuousMemory::encode(pattern(32, 1)));
    EXPECT_EQ(storedEntry("34c").toByteArray(), ContinuousMemory::encode(pattern(64, 2)));
}

TEST_F(ContinuousMemoryTest, ARunningCalculatorSavesChangedRamEveryFewSeconds) {
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), options());
    calculator.setActive(true);
    // The RAM is changed behind the calculator's back, with no call that reports it, so the
    // autosave has to notice the difference itself.
    calculator.processor()->ram[7] = {7, 7, 7, 7, 7, 7, 7};
    // The clock moves first and the tick follows, so the tick sees the whole step as elapsed time.
    auto tickAt = [&](std::chrono::duration<double> step) {
        clock.advance(step);
        calculator.tick();
    };
    tickAt(1s);
    EXPECT_FALSE(storedEntry("34c").isValid()) << "too early";
    tickAt(MicrocodeCalculator::autosaveInterval);
    EXPECT_EQ(storedEntry("34c").toByteArray(), ContinuousMemory::encode(calculator.processor()->ram));

    // Unchanged RAM is not written again: a removed entry stays removed.
    settings().remove(ContinuousMemory::key("34c"));
    // Three intervals are more than enough for an autosave to fall due, so a missing entry shows
    // that the unchanged RAM was skipped, not that it was too early.
    tickAt(MicrocodeCalculator::autosaveInterval * 3);
    EXPECT_FALSE(storedEntry("34c").isValid());

    // Leaving the screen saves a change at once.
    calculator.processor()->ram[8] = {8, 8, 8, 8, 8, 8, 8};
    tickAt(0.1s);
    calculator.setActive(false);
    EXPECT_EQ(storedEntry("34c").toByteArray(), ContinuousMemory::encode(calculator.processor()->ram));
}

// A folder under the settings file's name: every write fails, whoever runs the test.
TEST_F(ContinuousMemoryTest, AFailedSaveIsReportedAndRetriedAtTheNextAutosave) {
    const QString path = settings().fileName();
    // The file has to go first, since mkpath() cannot create a folder where a file of that name
    // exists.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    const ContinuousMemory::SaveFailure expected{path, ContinuousMemory::SaveFailure::Reason::folder};
    EXPECT_EQ(ContinuousMemory::save("34c", "x"), expected);

    MicrocodeCalculator calculator(CalculatorModel::hp34c(), options());
    std::vector<ContinuousMemory::SaveFailure> failures;
    QObject::connect(&calculator, &MicrocodeCalculator::memoryNotSaved,
                     [&](const ContinuousMemory::SaveFailure& failure) { failures.push_back(failure); });
    calculator.setActive(true);
    calculator.processor()->ram[7] = {7, 7, 7, 7, 7, 7, 7};
    // The RAM changes once but two intervals pass. Two reports show that a failed save does not
    // count as saved: the change stays pending and is tried again.
    for (int i = 0; i < 2; ++i) {
        clock.advance(MicrocodeCalculator::autosaveInterval);
        calculator.tick();
    }
    EXPECT_EQ(failures, (std::vector{expected, expected})) << "tried again at the next autosave";

    ASSERT_TRUE(QDir(path).removeRecursively());
    clock.advance(MicrocodeCalculator::autosaveInterval);
    calculator.tick();
    // The count stays at two because the third attempt succeeds and reports nothing.
    EXPECT_EQ(failures.size(), 2u);
    // The file is read directly because QSettings objects in one process share cached values, so
    // asking QSettings would not prove that anything reached the disk.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "written once the file can be written";
    EXPECT_TRUE(file.readAll().contains("ram.34c"));
}

TEST_F(ContinuousMemoryTest, OrphansOfAKilledSaveAreRemoved) {
    const QFileInfo conf(settings().fileName());
    QDir().mkpath(conf.absolutePath());
    // A temporary name is the settings file's name, a dot and six characters. The three files
    // separate the two conditions for removal: the orphan has the name and the age, the young one
    // only the name, the .bak file only the age.
    const QString orphan = conf.filePath() + u".aB3dE9"_s;
    const QString young = conf.filePath() + u".Zx81qq"_s;
    const QString other = conf.filePath() + u".bak"_s;
    for (const QString& name : {orphan, young, other}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\n");
        // The buffered text must be on disk before the time is set; written later, on close, it
        // would make the modification time current again.
        file.flush();
        if (name != young) {
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
        }
    }
    EXPECT_EQ(ContinuousMemory::removeOrphans(), 1);
    EXPECT_FALSE(QFile::exists(orphan));
    EXPECT_TRUE(QFile::exists(young)) << "may be another process's write in progress";
    EXPECT_TRUE(QFile::exists(other)) << "not a temporary name";
    // SetUp clears settings keys, not neighbouring files, so the two survivors are deleted here.
    QFile::remove(young);
    QFile::remove(other);
}

TEST_F(ContinuousMemoryTest, ACalculatorFallingAsleepStoresItsRamAtOnce) {
    CalculatorOptions o = options();
    o.rom = [](const QString&) { return std::optional(testapp::keyEchoRom().words); };
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), o);
    calculator.setActive(true);
    calculator.processor()->ram[7] = {7, 7, 7, 7, 7, 7, 7}; // as a key would leave it
    // A tenth of a second is well short of the autosave interval, so an entry found now must come
    // from falling asleep.
    clock.advance(0.1s);
    calculator.tick();
    ASSERT_TRUE(calculator.isSleeping());
    EXPECT_EQ(storedEntry("34c").toByteArray(), ContinuousMemory::encode(calculator.processor()->ram))
        << "long before the next autosave";
}

TEST_F(ContinuousMemoryTest, ALoadedProgramIsStoredAtOnce) {
    MicrocodeCalculator calculator(CalculatorModel::hp33c(), options());
    ASSERT_TRUE(calculator.loadProgram(CalculatorProgram{1, "P", {0x21, 0x22}, std::nullopt}));
    // No tick, power change or deactivation happens in between, so loadProgram() has to store the
    // RAM itself, including whatever its key presses changed.
    EXPECT_EQ(storedEntry("33c").toByteArray(), ContinuousMemory::encode(calculator.processor()->ram));
}

TEST_F(ContinuousMemoryTest, WithoutPersistenceNothingIsReadOrWritten) {
    // A valid entry is placed in the store first, so zeroed RAM below shows that it was not read,
    // rather than that there was nothing to read.
    settings().setValue(ContinuousMemory::key("34c"), ContinuousMemory::encode(pattern(64, 9)));
    CalculatorOptions o = options();
    o.persistent = false;
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), o);
    EXPECT_EQ(calculator.processor()->ram, ContinuousMemory::RAM(64));
    settings().clear();
    calculator.processor()->ram[1] = {1, 2, 3, 4, 5, 6, 7};
    calculator.setPower(false);
    calculator.saveContinuousMemory();
    EXPECT_TRUE(settings().allKeys().isEmpty());
    calculator.setPower(true);
    EXPECT_EQ(calculator.processor()->ram[1], (ACT::Packed{1, 2, 3, 4, 5, 6, 7})) << "kept in memory";
}

TEST(Bank, HoldsOneCalculatorPerModelOnAndInactive) {
    CalculatorOptions o;
    o.rom = [](const QString&) { return std::optional(Rom().words); };
    o.persistent = false;
    MicrocodeBank bank(CalculatorModel::all(), o);
    // The loop indexes both lists with the same i, so a difference in size must stop the test
    // here.
    ASSERT_EQ(bank.calculators().size(), CalculatorModel::all().size());
    for (std::size_t i = 0; i < bank.calculators().size(); ++i) {
        const MicrocodeCalculator* calculator = bank.calculators()[i];
        const CalculatorModel& model = CalculatorModel::all()[i];
        EXPECT_EQ(calculator->model().id, model.id);
        EXPECT_EQ(&bank[model], calculator);
        EXPECT_EQ(bank.calculator(model.id), calculator);
        EXPECT_TRUE(calculator->isOn());
        EXPECT_TRUE(calculator->processor());
        EXPECT_FALSE(calculator->isActive());
    }
    // Only the id of this copy is changed, which shows that the lookup goes by id. The two lookups
    // treat an unknown id differently: operator[] returns a reference and falls back to the 34c,
    // while calculator() returns null.
    CalculatorModel stranger = CalculatorModel::hp31e();
    stranger.id = "99x";
    EXPECT_EQ(&bank[stranger], bank.calculator("34c"));
    EXPECT_EQ(bank.calculator("99x"), nullptr);
}

TEST(Bank, RelaysChangesOfInactiveCalculators) {
    CalculatorOptions o;
    o.rom = [](const QString&) { return std::optional(testapp::keyEchoRom().words); };
    o.persistent = false;
    MicrocodeBank bank({CalculatorModel::hp31e(), CalculatorModel::hp34c()}, o);
    // Two changes follow, the display lighting up and the mode switch moving, so each signal is
    // expected twice. The calculator is never made active: the relay must not depend on that.
    QSignalSpy before(&bank, &MicrocodeBank::aboutToChange);
    QSignalSpy after(&bank, &MicrocodeBank::changed);
    MicrocodeCalculator& calculator = bank[CalculatorModel::hp31e()];
    calculator.runCycles(10); // the display lights up
    calculator.setModeSwitch(false);
    EXPECT_EQ(before.count(), 2);
    ASSERT_EQ(after.count(), 2);
    EXPECT_EQ(after.first().first().value<MicrocodeCalculator*>(), &calculator);
}

TEST(Bank, LoadsProgramsOnlyIntoCalculatorsThatCanTakeThem) {
    CalculatorOptions o;
    // The ROM is withheld for one file name only, so the 33E is refused for lack of a ROM while
    // the other models have one.
    o.rom = [](const QString& romFile) {
        return romFile == "HP33E" ? std::optional<std::vector<std::uint16_t>>() : std::optional(Rom().words);
    };
    o.persistent = false;
    MicrocodeBank bank(CalculatorModel::all(), o);
    EXPECT_FALSE(bank.canLoadProgram(CalculatorModel::hp31e())) << "no program memory";
    EXPECT_FALSE(bank.canLoadProgram(CalculatorModel::hp33e())) << "no ROM";
    EXPECT_TRUE(bank.canLoadProgram(CalculatorModel::hp34c()));
    bank[CalculatorModel::hp34c()].setPower(false);
    EXPECT_FALSE(bank.canLoadProgram(CalculatorModel::hp34c())) << "switched off";
    EXPECT_TRUE(bank.canLoadProgram(CalculatorModel::hp38c()));

    CalculatorProgram program{1, "P", {0x01, 0x02}, std::nullopt};
    EXPECT_TRUE(bank.load(program, CalculatorModel::hp38c()));
    EXPECT_EQ(bank[CalculatorModel::hp38c()].readProgram(), std::optional(program.steps));
    // The two steps stay as they were and would fit; the error alone must make the bank refuse,
    // and refuse before it touches the RAM.
    program.error = ProgramError::tooManySteps(99);
    const auto ram = bank[CalculatorModel::hp38e()].processor()->ram;
    EXPECT_FALSE(bank.load(program, CalculatorModel::hp38e()));
    EXPECT_EQ(bank[CalculatorModel::hp38e()].processor()->ram, ram);
}

} // namespace
