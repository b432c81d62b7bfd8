// orvane-cli check, called as main() calls it, on listings written into a temporary folder.
#include "Commands.h"
#include "Localization.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The two streams are kept apart because findings in a listing are expected on stdout, but
// invocation errors on stderr with stdout empty.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

class CliCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected outputs below are English texts, so the language must not depend on the
        // machine running the tests.
        Localization::shared().setLanguage(Language::english);
        ASSERT_TRUE(dir.isValid());
    }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Both captures are ended before returning, so a test may call this several times and gets
    // just the output of that call.
    static Outcome run(const QStringList& args) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = checkCommand(args);
        std::string out = ::testing::internal::GetCapturedStdout();
        std::string err = ::testing::internal::GetCapturedStderr();
        return {code, out, err};
    }

    // GoogleTest builds a new fixture for each test, so files do not carry over; the folder is
    // removed with the object.
    QTemporaryDir dir;
};

TEST_F(CliCheck, CleanListingPrintsTitlesAndSucceeds) {
    // The literal is split before "e" because a hex escape takes in every hex digit after it, and
    // e is one.
    const QString path =
        write(u"ok.txt"_s, "HP34\n\nPROGRAM 1\nNAME DEMO\n\n001 25 13 11 LBL A\n002 31\nEND\n"
                           "PROGRAM 2\nNAME Gr\xF6\xDF"
                           "e\nEND\n");
    const Outcome outcome = run({path});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.out, "1  DEMO\n2  Gr\xC3\xB6\xC3\x9F"
                           "e\n"); // read as Latin-1, printed as UTF-8
}

TEST_F(CliCheck, ProgramWithAnErrorFails) {
    const QString path =
        write(u"bad.txt"_s, "HP33\nPROGRAM 1\nNAME A\n01 FOO\nEND\nPROGRAM 2\nNAME B\n01 RTN\nEND\n");
    const Outcome outcome = run({path});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.out, "1  A  (step 01: unknown \xE2\x80\x9C"
                           "FOO\xE2\x80\x9D)\n2  B\nline 4: step 01: unknown \xE2\x80\x9C"
                           "FOO\xE2\x80\x9D\n");
}

TEST_F(CliCheck, EveryLineThatCannotBePlacedFailsTheCheck) {
    const Outcome damaged = run({write(u"damaged.txt"_s, "HP34\nA note.\nPROGRAM 1\nNAME A\n001 31\nEND\n"
                                                         "PROGRAMM 2\nPROGRAM one\nPROGRAM 4\n001 31\n")});
    EXPECT_EQ(damaged.code, 1);
    EXPECT_EQ(damaged.out,
              "1  A\nline 7: unknown keyword \xE2\x80\x9CPROGRAMM\xE2\x80\x9D\n"
              "line 8: PROGRAM without a number\nline 9: program 4 has no END; it is left out\n");

    // A fixed seed makes the noise the same on every run. The top byte is used because the low
    // bits of such a generator repeat after short periods.
    QByteArray noise = "HP34\n";
    quint32 state = 12345;
    for (int i = 0; i < 200 * 1024; ++i) {
        state = state * 1103515245u + 12345u;
        noise.append(static_cast<char>(state >> 24));
    }
    const Outcome random = run({write(u"random.txt"_s, noise)});
    EXPECT_EQ(random.code, 1);
    EXPECT_NE(random.out.find("not text"), std::string::npos);

    // Free text before and after the programs is accepted, even when it contains a number.
    const Outcome notes =
        run({write(u"notes.txt"_s, "HP34\nFree text, 12 lines.\nPROGRAM 1\nEND\nMore notes\n")});
    EXPECT_EQ(notes.code, 0) << notes.out;
}

// The option wins over the HP33 header in both directions: it can make the listing valid (34) or
// leave it invalid (38). It may stand before or after the path.
TEST_F(CliCheck, FamilyOptionOverridesTheHeader) {
    // "LBL 6" is a step of the HP-34C only.
    const QString path = write(u"family.txt"_s, "HP33\nPROGRAM 1\n01 LBL 6\nEND\n");
    EXPECT_EQ(run({path}).code, 1);
    EXPECT_EQ(run({path, u"--family"_s, u"34"_s}).code, 0);
    EXPECT_EQ(run({u"--family=34"_s, path}).code, 0);
    EXPECT_EQ(run({path, u"--family"_s, u"38"_s}).code, 1);
}

TEST_F(CliCheck, Hp38ListingsUseTheHp38Table) {
    const QString path = write(u"hp38.txt"_s, "HP38\nPROGRAM 1\n01 GTO 99\n02 x,w\nEND\n");
    const Outcome outcome = run({path});
    EXPECT_EQ(outcome.code, 0);
    // The program has no NAME line, so only the number and the separating spaces are printed.
    EXPECT_EQ(outcome.out, "1  \n");
}

TEST_F(CliCheck, ListingWithoutProgramsIsClean) {
    EXPECT_EQ(run({write(u"empty.txt"_s, "HP34\n")}).code, 0);
}

// Code 2 means the check could not be carried out, as opposed to 1 for a listing with errors.
TEST_F(CliCheck, BadInvocationsAndUnreadableInput) {
    const QString noHeader = write(u"noheader.txt"_s, "PROGRAM 1\nEND\n");
    const QString oddHeader = write(u"odd.txt"_s, "HP35\nPROGRAM 1\nEND\n");
    // Opening a FIFO for reading waits for a writer, so a check that did so would hang here
    // instead of failing.
    const QString fifo = dir.filePath(u"fifo.txt"_s); // would block a plain open
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QStringList cases[] = {
        {},
        {dir.filePath(u"missing.txt"_s)},
        {dir.path()},
        {noHeader},
        {oddHeader},
        {noHeader, u"--family"_s},
        {noHeader, u"--family"_s, u"HP34"_s},
        {noHeader, u"--family"_s, u"35"_s},
        {noHeader, u"--bogus"_s},
        {noHeader, noHeader},
        {fifo},
    };
    for (const QStringList& args : cases) {
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.code, 2) << args.join(u' ').toStdString();
        EXPECT_EQ(outcome.out, "") << args.join(u' ').toStdString();
        EXPECT_NE(outcome.err, "") << args.join(u' ').toStdString();
    }
    // The same file passes once a family is named, so its missing header is what fails it in the
    // list above.
    EXPECT_EQ(run({noHeader, u"--family"_s, u"33"_s}).code, 0);
}

} // namespace
