#pragma once

// Every text the user sees, in the language in force when it is read (Localization::isGerman).
// Read the texts again after Localization::languageChanged.
//
//     menu->setTitle(Strings::programs());
//     QMessageBox::question(..., Strings::deleteQuestion(3, name));
#include "Language.h"

#include <QString>

#include <vector>

enum class DisplayStyle; // DisplayStyle.h

namespace Strings {

QString model();
QString programs();
QString noPrograms(const QString& modelName);
QString loadApplication();
QString loadProgram();
QString saveProgram();
QString noSavedPrograms();
QString new_(); // "New …"
QString showFolder();
QString quit();
QString decimalPoint();
QString decimalComma();
QString displayStyle();
QString originalStyleName();      // name of the original display style
QString largeStyleName();         // name of the large display style
QString name(DisplayStyle style); // entry of the display-style picker
QString windowSize();
QString windowSizeLabel();
QString percent(int percent);
QString keyHelp();
QString speedLabel();   // "Speed:"
QString speedReal();    // 2500 cycles a second
QString speedFast();    // ten times that
QString speedFastest(); // as fast as the computer goes
QString memoryEmpty();
QString nothingToSave();
QString deleteQuestion(int number, const QString& name);
QString deleteInfo();
QString delete_(); // "Delete"
QString overwriteTitle(int number, const QString& name);
QString saveNewTitle();
QString nameInfo(int maxCharacters);
QString namePlaceholder();
QString save();
QString cancel();
QString saveFailed();
QString stepExpected(int expected, int found);
QString unknownMnemonic(int step, const QString& mnemonic);
QString unknownKeyCode(int step, const QString& keyCodes);
QString tooManySteps(int limit);
// Stray lines of a program: "stray text in line 12", "... in lines 12, 14, 20, …".
QString strayText(const std::vector<int>& lines);
// A saved program picked from a menu is no longer where it was when the write comes.
QString programChanged(int number, const QString& name);
// A listing file that is refused ("“HP34Programs.txt” not read: larger than 8 MB").
QString listingNotRead(const QString& fileName, const QString& reason);
QString listingNotOverwritten(const QString& path, const QString& reason);
QString notRegularFile();
QString fileTooLarge(int megabytes);
// Continuous memory that cannot be written: message and informative text, and the reasons.
QString memoryNotSaved();
QString memoryNotSavedInfo(const QString& path, const QString& reason);
QString isAFolder();
QString noWritePermission();
QString diskFull();
QString notWritten();
// A model without a usable ROM image: message, informative text with one line per place looked
// at ("<path>: no such file"), and the reasons.
QString romMissing(const QString& modelName);
QString romMissingInfo(const QString& fileName, const QString& places);
QString noSuchFile();
QString cannotRead(const QString& reason);
QString noRomWords();
// One line of the report of listing errors: the title of a program that carries an error.
QString programWithError(const QString& title);
QString languageMenu();
QString name(Language language); // entry of the language picker

} // namespace Strings
