/*
 * Builds the surroundings of a shell test and offers helpers to fill and inspect them. The
 * constructor redirects the data folder first, since the family folders and everything written
 * into them are placed below UserPrograms::folder(). Programs reach the tests in two ways: as
 * listing text formatted by ProgramLibrary and written to a family folder, or as steps loaded
 * straight into a calculator of the bank. The free functions read menus without opening them and
 * send aboutToShow() themselves.
 */
#include "ShellFixture.h"

#include "Localization.h"
#include "ProgramLibrary.h"

#include <QDir>
#include <QFile>
#include <QSettings>

using namespace Qt::StringLiterals;

ShellFixture::ShellFixture() {
    oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", temporary.filePath(u"data"_s).toUtf8());
    const QString ini = temporary.filePath(u"settings.ini"_s);
    settings = std::make_unique<AppSettings>(std::make_unique<QSettings>(ini, QSettings::IniFormat));
    // A second QSettings on the same file; within one process Qt lets both see each other's
    // changes at once.
    display = std::make_unique<DisplaySettings>(std::make_unique<QSettings>(ini, QSettings::IniFormat));
    CalculatorOptions options;
    // Answers every ROM name with the same 8192 zero words, so no firmware file is needed.
    options.rom = [](const QString&) {
        return std::optional<std::vector<std::uint16_t>>(std::vector<std::uint16_t>(8192, 0));
    };
    options.persistent = false;
    bank = std::make_unique<MicrocodeBank>(CalculatorModel::all(), options);
    store = std::make_unique<UserPrograms>();
    Localization::shared().setLanguage(Language::english);
    // Family folders that exist already get no shipped collections: each test makes its own.
    for (const ProgramMemory* memory :
         {&ProgramMemory::hp33(), &ProgramMemory::hp34(), &ProgramMemory::hp38e()}) {
        familyFolder(*memory);
    }
}

ShellFixture::~ShellFixture() {
    // A variable that was unset before comes back empty, which the XDG rules treat as unset.
    qputenv("XDG_DATA_HOME", oldData);
}

QString ShellFixture::familyFolder(const ProgramMemory& memory) {
    const QString path = UserPrograms::folder() + u'/' + memory.folder;
    QDir().mkpath(path);
    return path;
}

void ShellFixture::writeFile(const QString& name, const QByteArray& text, const ProgramMemory& memory) {
    QFile file(familyFolder(memory) + u'/' + name);
    // A failed assertion leaves only this function; the calling test runs on, already marked as
    // failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray ShellFixture::readFile(const QString& name, const ProgramMemory& memory) {
    QFile file(familyFolder(memory) + u'/' + name);
    // A missing file and an empty one give the same result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ShellFixture::writePrograms(const std::vector<CalculatorProgram>& programs,
                                 const ProgramMemory& memory) {
    writeFile(memory.userFile + u".txt"_s, ProgramLibrary::format(programs, memory).toLatin1(), memory);
}

void ShellFixture::writeProgramsWithError() {
    QString text = ProgramLibrary::format({program(1, u"GOOD"_s), program(2, u"BAD"_s, {1, 2, 3, 4, 5})},
                                          ProgramMemory::hp34());
    const qsizetype bad = text.indexOf(u"PROGRAM 2"_s);
    // The search starts at program 2, so a step of program 1 can never be hit. Only the text up to
    // the line break is replaced, which leaves the following lines where they were.
    const qsizetype step = text.indexOf(u"005  "_s, bad);
    const qsizetype end = text.indexOf(u'\n', step);
    text.replace(step, end - step, u"005  XYZZY"_s);
    writeFile(u"HP34Programs.txt"_s, text.toLatin1());
}

void ShellFixture::loadIntoCalculator(const std::vector<uint8_t>& steps, const CalculatorModel& model) {
    ASSERT_TRUE((*bank)[model].loadSteps(steps));
}

CalculatorProgram ShellFixture::program(int number, const QString& name, std::vector<uint8_t> steps) {
    return CalculatorProgram{number, name, std::move(steps), std::nullopt};
}

QStringList entries(const QMenu* menu) {
    QStringList lines;
    if (menu == nullptr) {
        // A line of text instead of a crash, so a failed comparison shows what was wrong.
        return {u"(no menu)"_s};
    }
    emit const_cast<QMenu*>(menu)->aboutToShow(); // as opening it would: it may fill itself now
    for (const QAction* action : menu->actions()) {
        QString line = action->isSeparator() ? u"---"_s : action->text();
        if (!action->isEnabled()) {
            line += u" [off]"_s;
        }
        if (action->isChecked()) {
            line += u" [x]"_s;
        }
        if (action->menu() != nullptr) {
            line += u" >"_s;
        }
        lines << line;
    }
    return lines;
}

// Compares the whole text and returns the first match. It does not announce the menu, so one that
// fills itself on opening must have been announced before, as submenu() does.
QAction* entry(const QMenu* menu, const QString& title) {
    if (menu == nullptr) {
        return nullptr;
    }
    for (QAction* action : menu->actions()) {
        if (action->text() == title) {
            return action;
        }
    }
    return nullptr;
}

QMenu* submenu(const QMenu* menu, const QString& title) {
    QAction* action = entry(menu, title);
    QMenu* found = action != nullptr ? action->menu() : nullptr;
    if (found != nullptr) {
        emit found->aboutToShow(); // as opening it would: it may fill itself now
    }
    return found;
}
