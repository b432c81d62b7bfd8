#pragma once
// Subcommands of orvane-cli. Each takes the arguments after its own name and returns the
// process exit code: 0 success, 1 a finding (such as a listing with errors), 2 bad input.

#include <QStringList>

int runCommand(const QStringList& args);
int checkCommand(const QStringList& args);
