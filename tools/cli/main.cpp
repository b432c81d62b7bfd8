// orvane-cli: the calculators on the command line.
//
//     orvane-cli run --rom HP34C.obj --cycles 3000 --dump
//     orvane-cli check HP34Programs.txt

#include "Commands.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

struct Subcommand {
    const char* name;
    // Printed after the "  orvane-cli " prefix, so a continuation line must bring its own
    // indentation.
    const char* usage;
    // Receives only the arguments after the command name; its return value becomes the exit status
    // of the process.
    int (*function)(const QStringList&);
};

// Both the help text and the dispatch in main walk this table, so a new entry appears in both, in
// this order.
constexpr Subcommand subcommands[] = {
    {"run",
     "run [--model ID] [--rom FILE] [--ram N] [--continuous] [--prgm] [--load LISTING[:NUMBER]]\n"
     "                 [--cycles N] [--settle N] [--dump] [--trace] [--symbols FILE] [KEY ...]",
     runCommand},
    {"check", "check LISTING [--family 33|34|38]", checkCommand},
};

void printHelp(std::FILE* out) {
    std::fputs("usage: orvane-cli <command> [options]\n\ncommands:\n", out);
    for (const Subcommand& command : subcommands) {
        std::fprintf(out, "  orvane-cli %s\n", command.usage);
    }
    std::fputs("\nRun 'orvane-cli <command> --help' for the options of a command.\n", out);
}

} // namespace

int main(int argc, char* argv[]) {
    // Must exist before arguments() is called, which reads the list from the application object.
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.isEmpty() || args.first() == "--help" || args.first() == "-h") {
        // A bare call is a usage error (stderr, status 2); a requested help text is normal output
        // (stdout, status 0).
        printHelp(args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    for (const Subcommand& command : subcommands) {
        if (name == command.name) {
            return command.function(args);
        }
    }
    std::fprintf(stderr, "orvane-cli: unknown command '%s'\n\n", qUtf8Printable(name));
    printHelp(stderr);
    return 2;
}
