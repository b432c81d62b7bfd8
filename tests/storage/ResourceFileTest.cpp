// Finding resource files by prefix in the first resource place that has any.

#include "StorageFixture.h"

#include "ResourceFile.h"

#include <QFileInfo>

namespace {

// Reduces paths to file names, so expectations do not depend on the temporary folder.
QStringList names(const QStringList& paths) {
    QStringList result;
    for (const QString& path : paths) {
        result << QFileInfo(path).fileName();
    }
    return result;
}

class ResourceFileTest : public StorageTest {
protected:
    // Creates a folder below the temporary root, with one-byte files in it, and returns its path.
    // An empty list gives an empty folder.
    QString folder(const QString& name, const QStringList& files) {
        const QString path = root.path() + u'/' + name;
        QDir().mkpath(path);
        for (const QString& file : files) {
            writeFile(path + u'/' + file, "x");
        }
        return path;
    }
};

TEST_F(ResourceFileTest, KeepsPrefixAndExtensionCaseSensitivelyInCodePointOrder) {
    // Only three names fit. The others fail on a lower-case prefix, a capital extension, another
    // family's prefix or a further extension after ".txt". In code point order "." comes before
    // "C" and "C" before "M".
    const QString a = folder("a", {"HP34Math.txt", "HP34CGames.txt", "hp34Notes.txt", "HP34Math.TXT",
                                   "HP33Stat.txt", "HP34.txt", "HP34Zeta.txt.bak"});
    EXPECT_EQ(names(ResourceFile::urls({a}, "HP34", "txt")),
              QStringList({"HP34.txt", "HP34CGames.txt", "HP34Math.txt"}));
    EXPECT_TRUE(QFileInfo(ResourceFile::urls({a}, "HP34", "txt").first()).isAbsolute());
}

TEST_F(ResourceFileTest, TheFirstFolderWithAMatchWins) {
    const QString one = folder("one", {"HP38CLoans.txt"});
    const QString none = folder("none", {"HP33Stat.txt"});
    const QString three = folder("three", {"HP38CA.txt", "HP38CB.txt", "HP38CC.txt"});
    const QString missing = root.path() + "/missing";
    // The matches of the second folder are not added to those of the first.
    EXPECT_EQ(names(ResourceFile::urls({one, three}, "HP38C", "txt")), QStringList({"HP38CLoans.txt"}));
    // A missing folder and one without a match are both passed over without ending the search.
    EXPECT_EQ(names(ResourceFile::urls({missing, none, three}, "HP38C", "txt")),
              QStringList({"HP38CA.txt", "HP38CB.txt", "HP38CC.txt"}));
    EXPECT_TRUE(ResourceFile::urls({missing, none}, "HP38C", "txt").isEmpty());
}

// A folder named through a symbolic link and ".." (as "<bin>/../Resources" is) gives paths
// that still lead to the files it listed.
TEST_F(ResourceFileTest, PathsThroughALinkedFolderLeadToTheFiles) {
    folder("opt/bin", {});
    const QString real = folder("opt/Resources", {"HP34Math.txt"});
    // The link leads to opt/bin, so "link/.." is opt for the file system. Shortening the path as
    // text would give the root instead, which has no Resources folder.
    ASSERT_TRUE(QFile::link(root.path() + "/opt/bin", root.path() + "/link"));
    const QStringList found = ResourceFile::urls({root.path() + "/link/../Resources"}, "HP34", "txt");
    ASSERT_EQ(names(found), QStringList({"HP34Math.txt"}));
    EXPECT_TRUE(QFileInfo::exists(found.first())) << found.first().toStdString();
    // Canonical paths resolve the link and the "..", so both sides can be compared as the same
    // file.
    EXPECT_EQ(QFileInfo(found.first()).canonicalFilePath(),
              QFileInfo(real + "/HP34Math.txt").canonicalFilePath());
}

TEST_F(ResourceFileTest, TheWorkingDirectorysResourcesComeBeforeTheBuildsOwn) {
    // The working directory is the "work" folder here, so this file lies in the first place
    // searched.
    writeFile(resources() + "/HP33Local.txt", "x");
    const QStringList found = ResourceFile::urls("HP33", "txt");
    ASSERT_EQ(found.size(), 1);
    // The folder is compared too, since a single match could also come from another place.
    EXPECT_EQ(QFileInfo(found.first()).canonicalPath(), QFileInfo(resources()).canonicalFilePath());
}

} // namespace
