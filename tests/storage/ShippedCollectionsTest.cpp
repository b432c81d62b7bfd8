// The program collections that ship among the resources: each is a clean listing of its family,
// named so that the store copies it and the menus give it a readable name.

#include "StorageFixture.h"

#include "Latin1File.h"
#include "ProgramCollections.h"
#include "ProgramLibrary.h"

namespace {

TEST(ShippedCollections, AreErrorFreeListingsOfTheirFamily) {
    // The source folder comes from the environment, so the test reads the resources as they stand
    // in the source tree.
    const QDir resources(qEnvironmentVariable("ORVANE_SOURCE_DIR") + "/Resources");
    const QStringList files = resources.entryList({"HP*.txt"}, QDir::Files);
    // Without this check a wrong folder would give an empty loop.
    ASSERT_FALSE(files.isEmpty()) << resources.path().toStdString();
    std::map<QString, int> perFamily;
    for (const QString& file : files) {
        const ProgramMemory* memory = nullptr;
        for (const ProgramMemory* candidate :
             {&ProgramMemory::hp38c(), &ProgramMemory::hp34(), &ProgramMemory::hp33()}) {
            // The first family whose library prefix starts the file name wins. The same family is
            // then used to parse, format and name the file.
            if (file.startsWith(candidate->library)) {
                memory = candidate;
                break;
            }
        }
        ASSERT_TRUE(memory) << file.toStdString() << " has no family prefix";
        // The raw bytes are kept apart from the decoded text, because the check at the end of the
        // loop is about what the file really contains.
        const QByteArray bytes = [&] {
            QFile f(resources.filePath(file));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const std::optional<QString> text = Latin1File::read(resources.filePath(file));
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->startsWith(memory->header + "\n")) << file.toStdString();
        const auto programs = ProgramLibrary::parse(*text, *memory);
        EXPECT_FALSE(programs.empty()) << file.toStdString();
        for (const CalculatorProgram& program : programs) {
            EXPECT_FALSE(program.error) << file.toStdString() << ": " << program.title().toStdString();
            EXPECT_FALSE(program.name.isEmpty());
            EXPECT_FALSE(program.steps.empty());
            // The step lines are exactly as the application itself writes them.
            const QString formatted = ProgramLibrary::format({program}, *memory);
            // Blank lines divide the formatted listing, and the third part, index 2, holds the
            // step lines. Comparing only that part leaves the files free in their header and
            // notes.
            const QString steps = formatted.section("\n\n", 2, 2);
            EXPECT_TRUE(text->contains(steps)) << file.toStdString() << ":\n" << steps.toStdString();
        }
        const QString name = ProgramLibrary::collectionName(file, *memory);
        EXPECT_FALSE(name.isEmpty());
        // A prefix stays in the name when no capital letter follows it, as in "HP34mix", and would
        // then show in the menu.
        EXPECT_FALSE(name.startsWith("HP")) << file.toStdString() << " shows as " << name.toStdString();
        ++perFamily[memory->folder];
        // Only line feeds and printable ASCII pass, so tabs, carriage returns and accented letters
        // are refused, although Latin-1 could hold the last.
        for (char c : bytes) {
            EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F))
                << file.toStdString() << " holds a byte " << int(c);
        }
    }
    // The map is keyed by folder, so 3 means that each of the three candidate families has at
    // least one file.
    EXPECT_EQ(perFamily.size(), 3u) << "every programmable family has ready-made programs";
}

} // namespace
