#pragma once
// Keystroke tables: rows of keys and the display they leave, each run on the models it names
// from a fresh start (power on, "Pr Error" cleared), as a person would press them.
//
//     static const KeyRow rows[] = {{"37e 38e 38c", "30 g 12×", " 360.00"}};
//     runKeyRows(rows);

#include "CalculatorModel.h"

#include <span>

struct KeyRow {
    const char* models; // model ids separated by spaces ("33e 33c")
    const char* keys;   // a KeyScript ("2 ENTER 3 +")
    const char* shows;  // the display line afterwards
};

// Whether a space-separated list of model ids names the model.
bool listsModel(const char* models, const CalculatorModel& model);

// Each row on each model it names: the keys exist, the firmware ends waiting for a key, and
// the display reads as the row says.
void runKeyRows(std::span<const KeyRow> rows);
