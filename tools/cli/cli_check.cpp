#include "Commands.h"

#include <cstdio>

int checkCommand(const QStringList&) {
    std::fputs("orvane-cli check: not available in this build\n", stderr);
    return 2;
}
