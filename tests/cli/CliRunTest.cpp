// orvane-cli run, started as a process from the build's bin folder on ROM images and listings
// written by the test.

#include "../runtime/TestApp.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// run() fills this by position, so the order of the members matters.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Each test gets a folder of its own, removed afterwards, that holds the ROM, the listings, the
// settings and the working directory of the started process.
class CliRun : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString rom;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without a usable folder.
        ASSERT_TRUE(dir.isValid());
        rom = writeRom(testapp::keyEchoRom());
    }

    // Writes the image as octal address:word lines; address 4095 becomes 7777. The file name is
    // fixed, so a second call would replace the first image.
    QString writeRom(const testapp::Rom& image) {
        QString text = "; key echo\n";
        for (int i = 0; i < 4096; ++i) {
            // Zero words are left out, which relies on addresses not named in the file reading as
            // zero.
            if (const std::uint16_t word = image.words[static_cast<std::size_t>(i)]) {
                text += QString::asprintf("%04o:%04o\n", i, word);
            }
        }
        const QString path = dir.filePath("echo.obj");
        write(path, text.toLatin1());
        return path;
    }
    // Returns void because ASSERT_TRUE can only be used in such a function. A failure ends this
    // function alone; the caller goes on.
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Starts a new orvane-cli process for each call, so nothing but files in the test's folder
    // carries over from one run to the next. The exit code and both output streams are collected
    // once it has ended.
    Result run(const QStringList& args) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both folders are redirected so that a run neither sees nor changes the settings of the
        // person running the tests.
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.path());
        // ORVANE_BIN_DIR has to be set, as there is no other place to look for the program. The
        // word run is put in front, so callers pass only what follows it.
        process.start(qEnvironmentVariable("ORVANE_BIN_DIR") + "/orvane-cli", QStringList{"run"} + args);
        // Two minutes is the limit for a single run. Running over it is recorded as a failure, but
        // the result is still returned.
        EXPECT_TRUE(process.waitForFinished(120000)) << args.join(' ').toStdString();
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // The display line after pressing one key on a model with the key echo ROM.
    QString echo(const QString& model, const QString& key) {
        // The processor runs 100 cycles before the key and 500 after it, so the ROM is waiting
        // when the key comes and has shown the code by the time the display is read.
        const Result r = run({"--model", model, "--rom", rom, "--cycles", "100", "--settle", "500", key});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Trimming also removes the blank in the sign position, so the expected lines start with
        // the first digit.
        return r.out.trimmed();
    }

    // Finds the value of the first "name=value" item in a dump. The equals sign is part of the
    // match, so asking for s doesn't find sp. A name that is not there gives an empty string,
    // which then fails the caller's comparison.
    static QString field(const QString& dump, const QString& name) {
        for (const QString& line : dump.split('\n')) {
            for (const QString& item : line.split(' ')) {
                if (item.startsWith(name + "=")) {
                    return item.mid(name.size() + 1);
                }
            }
        }
        return {};
    }
};

TEST_F(CliRun, KeysAreNamedAsListingsPrintThem) {
    // A token of two digits is one key given by its code, not two presses: "11" gives a single
    // code, and "07" is the same key as "7". A name can lie elsewhere on another model: f gives 31
    // on the 34c, 90 on the 31e and 91 on the 38e.
    struct Case {
        const char* model;
        const char* key;
        const char* line; // the key code's two hex digits in the last cells (A shows as r, D as P)
    };
    for (const Case& c : {Case{"34c", "ENTER", "0000000073"}, Case{"34c", "enter", "0000000073"},
                          Case{"34c", "11", "0000000034"},    Case{"34c", "15", "0000000030"},
                          Case{"34c", "74", "0000000040"},    Case{"34c", "00", "0000000042"},
                          Case{"34c", "07", "00000000r2"},    Case{"34c", "7", "00000000r2"},
                          Case{"34c", "CLX", "0000000070"},   Case{"34c", "CHS", "0000000072"},
                          Case{"34c", "+", "0000000063"},     Case{"34c", "-", "00000000r3"},
                          Case{"34c", "*", "00000000P3"},     Case{"34c", "/", "0000000043"},
                          Case{"34c", ".", "0000000041"},     Case{"34c", "h", "0000000090"},
                          Case{"34c", "f", "0000000031"},     Case{"31e", "f", "0000000090"},
                          Case{"38c", "g", "0000000090"},     Case{"38e", "f", "0000000091"}}) {
        EXPECT_EQ(echo(c.model, c.key), QString::fromLatin1(c.line)) << c.model << " " << c.key;
    }
}

// A legend presses what a person reads off the keyboard: the key whose top carries it, else
// the shift key and then the key. Each case leaves the processor exactly as the keys named by
// their codes do (the same trace, cycle by cycle).
TEST_F(CliRun, KeysAreNamedByTheirLegends) {
    struct Case {
        const char* model;
        const char* legend;
        // The presses the legend must turn into, shift key first. On the 32e sqrt is on a key's
        // top and needs one press; on the 34c it takes f and then 64.
        QStringList keys;
    };
    const Case cases[] = {
        {"34c", "x<>y", {"21"}},         {"34c", "x⇄y", {"21"}},     {"34c", "sqrt", {"f", "64"}},
        {"34c", "√x", {"f", "64"}},      {"34c", "SIN", {"f", "7"}}, {"34c", "x2", {"g", "64"}},
        {"34c", "yˣ", {"h", "64"}},      {"32e", "sqrt", {"11"}},    {"33e", "sqrt", {"f", "0"}},
        {"38c", "CLEAR_Σ", {"f", "33"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.legend);
        // Both runs share these options, so their traces can differ only through the keys.
        const QStringList common{"--model", c.model,    "--rom", rom,      "--cycles",
                                 "100",     "--settle", "500",   "--trace"};
        // Some legends hold characters outside ASCII, so they are read as UTF-8.
        const Result byLegend = run(common + QStringList{QString::fromUtf8(c.legend)});
        const Result byCode = run(common + c.keys);
        ASSERT_EQ(byLegend.exitCode, 0) << byLegend.err.toStdString();
        // The whole traces are compared, which also catches an extra press that leaves the same
        // display. EXPECT_TRUE keeps a failure from printing both traces in full.
        EXPECT_TRUE(byLegend.out == byCode.out)
            << "not the same presses as " << c.keys.join(' ').toStdString();
    }
    // The 38c has no SIN, and on the 34c "sin" is not taken for SIN, although "enter" is accepted
    // for ENTER.
    for (const auto& [model, legend] :
         std::vector<std::pair<QString, QString>>{{"38c", "SIN"}, {"34c", "sin"}}) {
        const Result r = run({"--model", model, "--rom", rom, legend});
        EXPECT_EQ(r.exitCode, 2) << legend.toStdString();
        EXPECT_TRUE(r.err.contains("'" + legend + "'")) << r.err.toStdString();
    }
}

TEST_F(CliRun, EachKeyIsPressedOnceInOrder) {
    const Result r = run({"--rom", rom, "--cycles", "50", "--settle", "400", "ENTER", "1", "2", "--dump"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The echo ROM shows the latest key, so D1, which the display draws as P1, must be the code of
    // 2. The display line is printed before the dump.
    EXPECT_TRUE(r.out.startsWith(" 00000000P1\n")) << r.out.toStdString();
    EXPECT_EQ(field(r.out, "keyBuf"), "D1");
}

TEST_F(CliRun, UnknownKeysAreNamedAndStopTheRun) {
    // 35, 16, 80 and 10 are not key codes on the 34c, although 11 and 15 are. The 31e has no g and
    // the 33e no h. "F" is not taken for f, and "123" is not split into three presses.
    for (const auto& [model, key] : std::vector<std::pair<QString, QString>>{{"34c", "35"},
                                                                             {"34c", "16"},
                                                                             {"34c", "80"},
                                                                             {"34c", "10"},
                                                                             {"31e", "g"},
                                                                             {"33e", "h"},
                                                                             {"34c", "F"},
                                                                             {"34c", "ENTRE"},
                                                                             {"34c", "123"}}) {
        const Result r = run({"--model", model, "--rom", rom, key});
        EXPECT_EQ(r.exitCode, 2) << key.toStdString();
        EXPECT_TRUE(r.err.contains("'" + key + "'")) << r.err.toStdString();
        // An empty output shows that the run was refused before it got as far as a display line.
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(CliRun, BadOptionsAreRefused) {
    // In order: a model name in the wrong case, an option without its value, a negative count, a
    // file that doesn't exist and an unknown option.
    for (const QStringList& args :
         {QStringList{"--model", "34C", "--rom", rom}, QStringList{"--rom", rom, "--ram"},
          QStringList{"--rom", rom, "--cycles", "-1"}, QStringList{"--rom", dir.filePath("missing.obj")},
          QStringList{"--frobnicate"}}) {
        const Result r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        // The wording differs from case to case, so only the presence of a message is checked.
        EXPECT_FALSE(r.err.isEmpty());
    }
}

TEST_F(CliRun, ARomImageThatCannotBeUsedIsNamedWithTheReason) {
    // Opening a pipe that nobody writes to would block. The tool has to look at the file type
    // first, or this run would hang until the time limit in run().
    const QString fifo = dir.filePath("fifo.obj");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A comment is valid in an image, so this file can be read but yields no words, which needs a
    // message of its own.
    const QString empty = dir.filePath("comments.obj");
    write(empty, "; only a comment\n");
    struct Case {
        QString path;
        // %1 is replaced by the path when the message is compared.
        QString message;
    };
    for (const Case& c :
         {Case{dir.filePath("missing.obj"), "cannot read '%1': no such file"},
          Case{dir.path(), "cannot read '%1': not a regular file"},
          Case{fifo, "cannot read '%1': not a regular file"}, Case{empty, "no ROM words in '%1'"}}) {
        // The reason must be the same whether or not a model is named.
        for (const QStringList& args :
             {QStringList{"--rom", c.path}, QStringList{"--model", "34c", "--rom", c.path}}) {
            const Result r = run(args);
            EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
            // The whole of standard error is compared, so any further line would fail the test.
            EXPECT_EQ(r.err.trimmed(), "orvane-cli run: " + c.message.arg(c.path))
                << args.join(' ').toStdString();
        }
    }
}

TEST_F(CliRun, TheDumpShowsTheModelsRamAndSwitches) {
    struct Case {
        QStringList args;
        // The number of register lines expected in the dump. An explicit --ram overrides the
        // model's own size: the 38e with --ram 16 shows 16.
        int registers;
        // Whether bit 3 of s, the one masked with 0x8 below, is set in the dump.
        bool modeBit;
    };
    for (const Case& c :
         {Case{{}, 32, false}, Case{{"--model", "34c"}, 64, true}, Case{{"--prgm"}, 64, false},
          Case{{"--model", "31e"}, 32, false}, Case{{"--model", "38e", "--ram", "16"}, 16, true},
          Case{{"--model", "37e"}, 48, true}}) {
        const Result r = run(QStringList{"--rom", rom, "--cycles", "20", "--dump"} + c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        // Four lines come before the registers, the display line among them. With 32 registers
        // that makes 36 lines, and the last one is r31, as counting starts at r00.
        EXPECT_EQ(lines.size(), 4 + c.registers) << c.args.join(' ').toStdString();
        EXPECT_TRUE(lines.last().startsWith(QString::asprintf("r%02d=", c.registers - 1)));
        EXPECT_EQ((field(r.out, "s").toUInt(nullptr, 16) & 0x8) != 0, c.modeBit)
            << c.args.join(' ').toStdString();
    }
}

TEST_F(CliRun, LoadsAProgramFromAListing) {
    const QString listing = dir.filePath("HP34Test.txt");
    // Program 3 jumps from step 001 to 003 and is faulty, while 1 and 2 are sound. They still load
    // from the same file, so a bad program matters only when it is the one chosen.
    write(listing, "HP34\nPROGRAM 1\nNAME ONE\n001 #11\nEND\n"
                   "PROGRAM 2\nNAME TWO\n001 #AB\n002 #CD\n003 #00\nEND\n"
                   "PROGRAM 3\nNAME BAD\n001 #01\n003 #02\nEND\n");
    Result r = run({"--rom", rom, "--cycles", "10", "--load", listing + ":2", "--dump"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Steps fill the register from its right end, two hex digits each: AB, then CD to its left,
    // then 00, which can't be told from the empty digits.
    EXPECT_EQ(field(r.out, "r30"), "0000000000CDAB");
    // In the end mark 1E is hexadecimal for 30, and the 03 before it is the step.
    EXPECT_EQ(field(r.out, "r31"), "0000000000031E") << "end mark: register 30, step 3";

    r = run({"--rom", rom, "--cycles", "10", "--load", listing, "--dump"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(field(r.out, "r30"), "00000000000011") << "without a number: the first program";

    // The error has to give the program's name, so that a person can find it in a listing with
    // several.
    r = run({"--rom", rom, "--load", listing + ":3"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("BAD")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("error")) << r.err.toStdString();

    r = run({"--rom", rom, "--load", listing + ":9"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("no program 9")) << r.err.toStdString();

    // The 37e has no program memory, so even a sound listing is refused.
    r = run({"--rom", rom, "--model", "37e", "--load", listing});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("no program memory")) << r.err.toStdString();

    r = run({"--rom", rom, "--load", dir.filePath("none.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("none.txt")) << r.err.toStdString();
}

TEST_F(CliRun, AProgramTooLongForTheFamilyIsNotLoaded) {
    QByteArray text = "HP33\nPROGRAM 1\nNAME LONG\n";
    // Fifty steps are one more than the 49 the message must name, so this tests the limit itself.
    for (int i = 1; i <= 50; ++i) {
        text += QByteArray::number(i) + " #01\n";
    }
    text += "END\n";
    const QString listing = dir.filePath("long.txt");
    write(listing, text);
    const Result r = run({"--model", "33e", "--rom", rom, "--load", listing});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("49")) << r.err.toStdString();
}

TEST_F(CliRun, NeverTouchesSavedContinuousMemory) {
    const QString config = dir.filePath("config");
    {
        // This changes the test process's own environment and stays in force after the test. run()
        // sets the variable for its child in any case.
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        QSettings settings(config + "/Orvane/Orvane.conf", QSettings::IniFormat);
        // The size is that of 64 registers of 14 digits, two digits to a byte: 64 * 7 = 448. A run
        // that took in these bytes would show ones in r00, where zeros are expected below.
        settings.setValue("ram.34c", QByteArray(448, '\x11'));
    }
    // The settings object is gone by now; its destructor wrote the file, which could otherwise
    // still be missing. An empty result means the file couldn't be read, and the assertion below
    // stops there.
    const QByteArray before = [&] {
        QFile file(config + "/Orvane/Orvane.conf");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    const Result r = run({"--rom", rom, "--cycles", "100", "--dump"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(field(r.out, "r00"), "00000000000000");
    QFile file(config + "/Orvane/Orvane.conf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing the bytes also catches a rewrite that would leave the saved memory itself
    // unchanged.
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(CliRun, TracesEveryExecutedCycleWithLabels) {
    const QString symbols = dir.filePath("echo.sym");
    write(symbols, "; orvane-asm symbols: name bank address\nwaitkey 0 0x001\nshowkey 0 0x008\n");
    const Result r =
        run({"--rom", rom, "--cycles", "6", "--settle", "10", "--trace", "--symbols", symbols, "ENTER"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // One line for each cycle: 6 before the key, 300 for the press itself, which no option here
    // sets, and 10 to settle. The last line is the display.
    ASSERT_EQ(lines.size(), 6 + 300 + 10 + 1);
    // Taking the display line off leaves only trace lines for the checks that follow.
    EXPECT_EQ(lines.takeLast(), " 0000000073");
    EXPECT_TRUE(lines[0].startsWith("0-000 088")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("display=on")) << lines[0].toStdString();
    // The ROM's second word is at address 1, which the symbol file names waitkey.
    EXPECT_TRUE(lines[1].contains("waitkey")) << lines[1].toStdString();
    EXPECT_TRUE(lines.filter("showkey").size() >= 1);

    // A symbol file that was asked for but can't be read is an error; the run doesn't carry on
    // with bare addresses.
    const Result missing = run({"--rom", rom, "--trace", "--symbols", dir.filePath("none.sym")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("none.sym")) << missing.err.toStdString();
}

// The switch and power tokens, --listing and --run-until-stop, on the models' own firmware.
TEST_F(CliRun, SwitchTokensMoveTheModeSwitchAndThePowerMidRun) {
    struct Case {
        const char* model;
        QStringList keys;
        const char* shows;
    };
    // The 33c keeps its registers through OFF and ON, so the + still adds 7 and 7 to 14; the 33e
    // loses them and shows 0. Going to PRGM and back leaves the entered 5 in place, so adding 1
    // gives 6. No --rom is given, so the model's own firmware does the arithmetic.
    const Case cases[] = {
        {"33e", {"5", "ENTER", "PRGM", "RUN", "1", "+"}, " 6.0000"},
        {"33c", {"CLX", "7", "ENTER", "OFF", "ON", "+"}, " 14.0000"},
        {"33e", {"7", "ENTER", "OFF", "ON"}, " 0.0000"},
        {"38c", {"CLX", "BEGIN", "END", "D.MY", "M.DY", "2"}, " 2."},
    };
    for (const Case& c : cases) {
        const Result r = run(QStringList{"--model", c.model} + c.keys);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), QString::fromLatin1(c.shows).trimmed())
            << c.model << " " << c.keys.join(' ').toStdString();
    }
    const struct {
        const char* model;
        // A switch position that the model doesn't have. It is refused by name instead of being
        // ignored.
        const char* token;
    } refused[] = {{"38c", "PRGM"}, {"33e", "BEGIN"}, {"33e", "M.DY"}, {"32e", "RUN"}, {"31e", "END"}};
    for (const auto& [model, token] : refused) {
        const Result r = run({"--model", model, token});
        EXPECT_EQ(r.exitCode, 2) << model << " " << token;
        EXPECT_TRUE(r.err.contains(token)) << r.err.toStdString();
    }
}

TEST_F(CliRun, ListingPrintsTheCalculatorsProgramAsSaveProgramWritesIt) {
    const QString listing = dir.filePath("HP33Test.txt");
    // Steps 1 and 2 are written with key codes and names, step 3 only as a raw code. All three
    // must come back in the form they were given.
    write(listing, "HP33\nPROGRAM 1\nNAME SUM\n01  23 51 03    STO + 3\n02  15 12       RTN\n03  #9A\nEND\n");
    Result r = run({"--model", "33e", "--load", listing, "--listing"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList lines = r.out.split('\n');
    EXPECT_EQ(lines.value(1), "HP33");
    // The patterns accept one or more blanks between columns, so the test doesn't fix the column
    // widths.
    EXPECT_TRUE(r.out.contains(QRegularExpression("\n01 +23 51 03 +STO \\+ 3\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QRegularExpression("\n02 +15 12 +RTN\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QRegularExpression("\n03 +#9A\n"))) << r.out.toStdString();

    r = run({"--model", "31e", "--listing"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("no program memory")) << r.err.toStdString();
}

// A loaded program seen in PRGM mode, stepped through and cleared, as a script drives it.
TEST_F(CliRun, PrgmModeShowsTheStepsOfALoadedProgramOnTheHp33) {
    const QString listing = dir.filePath("HP33Steps.txt");
    write(listing, "HP33\nPROGRAM 1\nNAME SUM\n01  23 51 03    STO + 3\n02  15 12       RTN\n03  #9A\nEND\n");
    // Each case loads the listing into a new process, so clearing the program in one has no effect
    // on the next. The display drops the leading zero of the last code: 23 51 03 is shown as 23 51
    // 3. GTO . 0 2 goes to step 2 and g SST back to step 1. After f CHS step 1 reads 13 00, which
    // is GTO 00.
    const struct {
        QStringList keys;
        const char* shows;
    } cases[] = {
        {{"PRGM"}, " 00-"},
        {{"PRGM", "SST"}, " 01-23 51 3"},
        {{"PRGM", "SST", "SST"}, " 02-  15 12"},
        {{"PRGM", "SST", "SST", "SST"}, " 03-"}, // a code the table lacks shows no key codes
        {{"PRGM", "GTO", ".", "0", "2", "g", "SST"}, " 01-23 51 3"},
        {{"PRGM", "SST", "OFF", "ON"}, " 01-23 51 3"}, // the HP-33C keeps program and pointer
        {{"PRGM", "SST", "f", "CHS"}, " 00-"},
        {{"PRGM", "SST", "f", "CHS", "SST"}, " 01-  13 00"},
    };
    for (const auto& c : cases) {
        const Result r = run(QStringList{"--model", "33c", "--load", listing} + c.keys);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), QString::fromLatin1(c.shows).trimmed()) << c.keys.join(' ').toStdString();
    }
}

// Steps keyed in PRGM mode are what Save program writes, and that listing loads back.
TEST_F(CliRun, StepsKeyedOnTheHp33AreSavedAndLoadBack) {
    // The 18 tokens after PRGM make 10 steps, because prefixes and digits merge: STO + 3 is one
    // step, and so is GTO 1 2. SIN is named by its legend, which brings its shift key along, hence
    // the code 14 07.
    Result r = run({"--model", "33e", "--listing", "PRGM", "2", "STO", "+", "3",   "SIN", "x=0",  "GTO",
                    "1",       "2",   "GSB",       "4",    "9", "RCL", "7", "FIX", "4",   "x<>y", "RTN"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString expected =
        "01  02       2\n02  23 51 03 STO + 3\n03  14 07    SIN\n04  15 71    x=0\n"
        "05  13 12    GTO 12\n06  12 49    GSB 49\n07  24 07    RCL 7\n08  14 11 04 FIX 4\n"
        "09  21       X<>Y\n10  15 12    RTN\n\nEND";
    EXPECT_TRUE(r.out.contains(expected)) << r.out.toStdString();
    // The display comes before the listing and shows the step keyed last, number 10.
    EXPECT_TRUE(r.out.startsWith(" 10-  15 12\n")) << r.out.toStdString();

    const QString listing = dir.filePath("HP33Keyed.txt");
    // The first line is the display and not part of the listing, so it is cut off before the rest
    // is saved as a file.
    write(listing, r.out.mid(r.out.indexOf(QLatin1Char('\n')) + 1).toLatin1());
    // Going to step 8 checks a step from the middle of the reloaded program: FIX 4, listed as 14
    // 11 04 and shown as 14 11 4.
    r = run({"--model", "33e", "--load", listing, "PRGM", "GTO", ".", "0", "8"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), "08-14 11 4");
}

TEST_F(CliRun, RunUntilStopReportsTheCyclesUntilTheFirmwareWaitsForAKey) {
    // 100000 is the most cycles the run may take. The count goes to standard error, so standard
    // output still holds just the display.
    Result r = run({"--model", "33e", "--run-until-stop", "100000", "1", "ENTER", "2", "+"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QRegularExpression("stopped after \\d+ cycles"))) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), "3.0000");

    // The limit must be a number.
    r = run({"--model", "33e", "--run-until-stop", "x"});
    EXPECT_EQ(r.exitCode, 2);
    // To tell that a ROM waits for a key, the tool needs the address of keywait, which the message
    // must name.
    r = run({"--model", "33e", "--rom", rom, "--run-until-stop", "10", "ENTER"});
    EXPECT_EQ(r.exitCode, 2) << "the echo ROM has no symbol file";
    EXPECT_TRUE(r.err.contains("keywait")) << r.err.toStdString();

    r = run({"--help"});
    // Each switch token and both options tested here have to appear in the help text.
    for (const char* word :
         {"PRGM", "RUN", "OFF", "ON", "BEGIN", "END", "D.MY", "M.DY", "--listing", "--run-until-stop"}) {
        EXPECT_TRUE(r.out.contains(word)) << word;
    }
}

} // namespace
