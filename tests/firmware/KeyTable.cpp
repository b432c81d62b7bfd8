/*
 * Runs each table row on every model it lists, with a new KeyScript per row so that no stack or
 * register contents carry over, and compares the final display.
 */
#include "KeyTable.h"

#include "KeyScript.h"

#include <gtest/gtest.h>

#include <string>

bool listsModel(const char* models, const CalculatorModel& model) {
    // The added spaces make only whole ids match: "33" is not found in "33e 33c".
    return (" " + std::string(models) + " ").find(" " + model.id.toStdString() + " ") != std::string::npos;
}

void runKeyRows(std::span<const KeyRow> rows) {
    for (const CalculatorModel& model : CalculatorModel::all()) {
        for (const KeyRow& row : rows) {
            if (!listsModel(row.models, model)) {
                continue;
            }
            SCOPED_TRACE(model.name.toStdString() + ": " + row.keys);
            KeyScript hp(model);
            // A failed ASSERT returns from the function, skipping the remaining rows and models.
            ASSERT_TRUE(hp.harness().ok()) << hp.harness().error();
            hp.freshStart();
            ASSERT_TRUE(hp.run(row.keys)) << hp.error();
            EXPECT_EQ(hp.display(), row.shows);
            EXPECT_TRUE(hp.harness().last().settled);
        }
    }
}
