#pragma once

// Every text the user sees, in the language in force when it is read (Localization::isGerman).
// Read the texts again after Localization::languageChanged.
//
//     menu->setTitle(Strings::programs());
//     QMessageBox::question(..., Strings::deleteQuestion(3, name));
#include "Language.h"

#include <QString>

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
QString languageMenu();
QString name(Language language); // entry of the language picker

} // namespace Strings
