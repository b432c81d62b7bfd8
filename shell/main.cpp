#include "AppDelegate.h"
#include "OrvaneApp.h"
#include "ShellStrings.h"
#include "SingleInstance.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    OrvaneApp::prepare();
    QApplication application(argc, argv);
    // A second start only brings the running window to the front.
    SingleInstance instance(SingleInstance::defaultFolder());
    if (!instance.acquire() && !instance.heldElsewhere()) {
        // No lock can be made here (a read-only settings folder): run, as before there was one.
        std::fprintf(stderr, "Orvane: cannot make the lock file %s\n", qUtf8Printable(instance.lockPath()));
    } else if (!instance.isPrimary()) {
        const bool answered = instance.activateRunning();
        if (answered) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(ShellStrings::alreadyRunning()));
        } else {
            std::fprintf(stderr, "Orvane: another Orvane holds %s and does not answer.\n",
                         qUtf8Printable(instance.lockPath()));
        }
        return answered ? 0 : 1;
    }
    OrvaneApp orvane;
    QObject::connect(&instance, &SingleInstance::activationRequested, &orvane,
                     [&orvane] { orvane.delegate().applicationShouldHandleReopen(true); });
    return orvane.exec();
}
