// The worked examples of the ready-made collections, run as their readers would run them.
//
// A collection listing explains each program in its free text, after the program's END line,
// with lines of the form
//
//     Example: 100 ENTER 25 R/S -> 125.00
//     Example: 3 CHS ENTER 2 R/S -> 2.0000; R/S -> 1.0000
//
// Each "Example:" line belongs to the program that ended last. It starts on a calculator just
// switched on with that program loaded; each part before "->" is pressed (keys named as on the
// keyboard, KeyScript), the program runs until it stops, and the display must then read the text
// after "->" (leading and trailing blanks aside). Every program has at least two examples, and
// every example names keys the family's models have. The examples run on every model of a family
// whose firmware runs programs.

#include "CalculatorModel.h"
#include "KeyScript.h"
#include "ProgramLibrary.h"
#include "ProgramMemory.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Families whose firmware runs programs; the others get the checks that need no running.
const std::set<QString> runnableFamilies = {};

struct ExamplePart {
    std::string keys;
    std::string shows;
};

struct Example {
    int line = 0;
    std::vector<ExamplePart> parts;
};

struct CollectionFile {
    QString name;
    QString text;
    const ProgramMemory* memory = nullptr;
};

std::string trimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

QString resourceDir() {
    const char* dir = std::getenv("ORVANE_RESOURCE_DIR");
    return dir ? QString::fromLocal8Bit(dir) : QString();
}

const ProgramMemory* memoryOfHeader(const QString& header) {
    for (const ProgramMemory* memory :
         {&ProgramMemory::hp33(), &ProgramMemory::hp34(), &ProgramMemory::hp38c()}) {
        if (memory->header == header) {
            return memory;
        }
    }
    return nullptr;
}

std::vector<CollectionFile> collectionFiles() {
    std::vector<CollectionFile> files;
    const QDir dir(resourceDir());
    for (const QString& name : dir.entryList({u"HP*.txt"_s}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString text = QString::fromLatin1(file.readAll()); // listings are Latin-1 files
        const QString header = text.section(u'\n', 0, 0).trimmed();
        files.push_back({name, text, memoryOfHeader(header)});
    }
    return files;
}

// The examples of each program number, in the order of the text.
std::map<int, std::vector<Example>> examplesOf(const QString& text, QStringList& problems) {
    std::map<int, std::vector<Example>> examples;
    int lastEnded = -1;
    int current = -1;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const QString first = line.section(u' ', 0, 0).toUpper();
        if (first == u"PROGRAM") {
            current = line.section(u' ', 1, 1).toInt();
        } else if (first == u"END") {
            lastEnded = current;
            current = -1;
        } else if (line.startsWith(u"Example:")) {
            if (lastEnded < 0 || current >= 0) {
                problems << u"line %1: an example outside the text after a program"_s.arg(i + 1);
                continue;
            }
            Example example{i + 1, {}};
            for (const QString& part : line.mid(8).split(u';')) {
                const QStringList halves = part.split(u"->"_s);
                if (halves.size() != 2 || halves[0].trimmed().isEmpty() || halves[1].trimmed().isEmpty()) {
                    problems << u"line %1: \"%2\" is not keys -> display"_s.arg(i + 1).arg(part.trimmed());
                    continue;
                }
                example.parts.push_back(
                    {halves[0].trimmed().toStdString(), halves[1].trimmed().toStdString()});
            }
            examples[lastEnded].push_back(example);
        }
    }
    return examples;
}

std::vector<const CalculatorModel*> modelsOf(const ProgramMemory& memory) {
    std::vector<const CalculatorModel*> models;
    for (const CalculatorModel& model : CalculatorModel::all()) {
        if (model.programMemory && model.programMemory->header == memory.header) {
            models.push_back(&model);
        }
    }
    return models;
}

// Runs on until the program has stopped: three samples of the display 1000 cycles apart
// agree (a running program flashes the display).
std::string stoppedDisplay(FirmwareHarness& hp) {
    std::string previous = hp.display();
    int same = 0;
    for (int i = 0; i < 2000 && same < 2; ++i) {
        hp.run(1000);
        const std::string now = hp.display();
        same = now == previous ? same + 1 : 0;
        previous = now;
    }
    return same >= 2 ? previous : "(still running)";
}

} // namespace

TEST(CollectionExamples, EveryCollectionIsAFamilyListing) {
    const std::vector<CollectionFile> files = collectionFiles();
    ASSERT_FALSE(files.empty()) << "no collections in " << resourceDir().toStdString();
    for (const CollectionFile& file : files) {
        EXPECT_NE(file.memory, nullptr) << file.name.toStdString() << " starts with no family header";
    }
}

TEST(CollectionExamples, EveryProgramHasTwoExamplesOnKeysItsModelsHave) {
    for (const CollectionFile& file : collectionFiles()) {
        if (!file.memory) {
            continue;
        }
        SCOPED_TRACE(file.name.toStdString());
        QStringList problems;
        const std::map<int, std::vector<Example>> examples = examplesOf(file.text, problems);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        for (const CalculatorProgram& program : ProgramLibrary::parse(file.text, *file.memory)) {
            EXPECT_FALSE(program.error) << "program " << program.number << " does not parse";
            const auto found = examples.find(program.number);
            const std::size_t count = found == examples.end() ? 0 : found->second.size();
            EXPECT_GE(count, 2u) << "program " << program.number << " " << program.name.toStdString()
                                 << " has " << count << " worked examples";
            if (found == examples.end()) {
                continue;
            }
            for (const CalculatorModel* model : modelsOf(*file.memory)) {
                KeyScript hp(*model);
                for (const Example& example : found->second) {
                    for (const ExamplePart& part : example.parts) {
                        hp.positions(part.keys);
                        EXPECT_TRUE(hp.error().empty()) << "line " << example.line << " on the "
                                                        << model->name.toStdString() << ": " << hp.error();
                    }
                }
            }
        }
    }
}

TEST(CollectionExamples, WorkedExamplesGiveTheirResults) {
    int run = 0;
    for (const CollectionFile& file : collectionFiles()) {
        if (!file.memory || !runnableFamilies.contains(file.memory->header)) {
            continue;
        }
        QStringList problems;
        const std::map<int, std::vector<Example>> examples = examplesOf(file.text, problems);
        for (const CalculatorProgram& program : ProgramLibrary::parse(file.text, *file.memory)) {
            const auto found = examples.find(program.number);
            if (found == examples.end()) {
                continue;
            }
            for (const CalculatorModel* model : modelsOf(*file.memory)) {
                for (const Example& example : found->second) {
                    SCOPED_TRACE(file.name.toStdString() + " line " + std::to_string(example.line) +
                                 " on the " + model->name.toStdString());
                    KeyScript hp(*model);
                    ASSERT_TRUE(hp.harness().ok()) << hp.harness().error();
                    hp.freshStart();
                    ASSERT_TRUE(hp.harness().loadProgram(program));
                    for (const ExamplePart& part : example.parts) {
                        ASSERT_TRUE(hp.run(part.keys)) << hp.error();
                        EXPECT_EQ(trimmed(stoppedDisplay(hp.harness())), part.shows) << "after " << part.keys;
                    }
                    ++run;
                }
            }
        }
    }
    if (run == 0) {
        GTEST_SKIP() << "no family's firmware runs programs yet";
    }
}
