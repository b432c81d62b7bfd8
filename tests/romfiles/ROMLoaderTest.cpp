// ROM image files: word lines, what is ignored, and the search over the resource places.

#include "ROMLoader.h"
#include "ResourcePlaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* name;
    const char* text;
    int index; // ROM index expected to hold the word, or -1 when the line is ignored
    std::uint16_t word;
};

const LineCase lineCases[] = {
    {"address and word", "0123:0456", 83, 0456},
    {"bank 1", "1-0123:0456", 4096 + 83, 0456},
    {"last hyphen piece is the address", "1-2-0123:0456", 4096 + 83, 0456},
    {"comment after a space", "0123:0456 load constant", 83, 0456},
    {"spaces around the numbers", "  1 - 0123 :  0456  ", 4096 + 83, 0456},
    {"leading colons are skipped", "::0123:0456", 83, 0456},
    {"plus sign", "+0123:+0456", 83, 0456},
    {"minus zero word reads as zero", "0123:-000", 83, 0},
    {"sixteen-bit word", "7777:177777", 4095, 0xFFFF},
    {"no-break spaces trimmed",
     "0123:\xA0"
     "0456\xA0",
     83, 0456},
    {"tab before a comment", "0123:0456\tcomment", -1, 0},
    {"digit 8 in the address", "0128:0456", -1, 0},
    {"bank 2", "2-0123:0456", -1, 0},
    {"address above 7777", "10000:0456", -1, 0},
    {"word above 16 bits", "0123:200000", -1, 0},
    {"negative word", "0123:-1", -1, 0},
    {"nothing after the colon", "0123:", -1, 0},
    {"only spaces after the colon", "0123:   ", -1, 0},
    {"no colon", "0123 0456", -1, 0},
    {"no address", "-:0456", -1, 0},
    {"lone plus", "0123:+", -1, 0},
};

TEST(ROMLines, EachLineStoresOrIsIgnored) {
    for (const LineCase& k : lineCases) {
        // A valid line elsewhere keeps the ROM non-empty, so an ignored line is visible as no change.
        const QByteArray text = QByteArray("7000:1\n") + k.text;
        const auto rom = ROMLoader::parse(text);
        ASSERT_TRUE(rom.has_value()) << k.name;
        int nonZero = 0;
        for (std::size_t i = 0; i < rom->size(); ++i) {
            if (i != 07000 && (*rom)[i] != 0) {
                ++nonZero;
            }
        }
        if (k.index < 0) {
            EXPECT_EQ(nonZero, 0) << k.name;
        } else {
            EXPECT_EQ((*rom)[static_cast<std::size_t>(k.index)], k.word) << k.name;
            EXPECT_EQ(nonZero, k.word == 0 ? 0 : 1) << k.name;
        }
    }
}

TEST(ROMText, LineBreaksLaterLinesAndLastLine) {
    const auto rom = ROMLoader::parse("1:1\r\n2:2\x0B"
                                      "3:3\x0C"
                                      "4:4\r5:5\x85"
                                      "6:6\n1:7\n\n7:10");
    ASSERT_TRUE(rom);
    EXPECT_EQ((*rom)[1], 7); // a later line replaces an earlier one
    for (int i = 2; i <= 6; ++i) {
        EXPECT_EQ((*rom)[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ((*rom)[7], 8); // last line without a line break
    EXPECT_EQ(rom->size(), 8192u);
}

TEST(ROMText, CommentsAndBlankLinesYieldNoROM) {
    EXPECT_FALSE(ROMLoader::parse("; nothing here\n\n   \nfoo bar\n"));
    EXPECT_FALSE(ROMLoader::parse(""));
    EXPECT_TRUE(ROMLoader::parse("garbage\n0:0\n")); // a stored zero word counts
}

TEST(ROMSearch, FileWithoutWordsFallsThroughToTheNextPlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QDir().mkpath("work/Resources");
    QDir().mkpath("Resources");
    QDir().mkpath("bin");
    {
        QFile empty("work/Resources/TEST.obj");
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.write("only a comment\n");
    }
    QDir::setCurrent(dir.path() + "/work");
    // The third place is "../Resources" beside the executable named by the first argument.
    int argc = 1;
    QByteArray program = (dir.path() + "/bin/orvane").toLocal8Bit();
    char* argv[] = {program.data(), nullptr};
    {
        QCoreApplication app(argc, argv);
        EXPECT_FALSE(ROMLoader::load("TEST"));
        QFile good(dir.path() + "/Resources/TEST.obj");
        ASSERT_TRUE(good.open(QIODevice::WriteOnly));
        good.write("0-0001:0017\n");
        good.close();
        const auto rom = ROMLoader::load("TEST");
        ASSERT_TRUE(rom);
        EXPECT_EQ((*rom)[1], 017);
        EXPECT_EQ(ResourcePlaces::folders().size(), 3);
        EXPECT_FALSE(ROMLoader::load("MISSING"));
    }
    QDir::setCurrent(previous);
}

// The executable's folder reached through a symbolic link: "../Resources" is resolved by the
// file system from the folder the link points to, not by cutting the last name off the path.
TEST(ROMSearch, ResourcesBesideTheExecutableFollowTheLinkToItsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QDir().mkpath("opt/orvane/bin");
    QDir().mkpath("opt/orvane/Resources");
    QDir().mkpath("Resources"); // what folding "link/.." into the path would look at
    ASSERT_TRUE(QFile::link(dir.path() + "/opt/orvane/bin", dir.path() + "/link"));
    {
        QFile rom("opt/orvane/Resources/LINKED.obj");
        ASSERT_TRUE(rom.open(QIODevice::WriteOnly));
        rom.write("0002:0003\n");
    }
    QDir().mkpath("elsewhere");
    QDir::setCurrent(dir.path() + "/elsewhere");
    int argc = 1;
    QByteArray program = (dir.path() + "/link/orvane").toLocal8Bit();
    char* argv[] = {program.data(), nullptr};
    {
        QCoreApplication app(argc, argv);
        const QStringList folders = ResourcePlaces::folders();
        ASSERT_FALSE(folders.isEmpty());
        EXPECT_EQ(folders.last(), dir.path() + "/link/../Resources");
        const auto rom = ROMLoader::load("LINKED");
        ASSERT_TRUE(rom);
        EXPECT_EQ((*rom)[2], 3);
    }
    QDir::setCurrent(previous);
}

} // namespace
