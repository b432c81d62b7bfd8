#include "OrvaneApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    OrvaneApp::prepare();
    QApplication application(argc, argv);
    OrvaneApp orvane;
    return orvane.exec();
}
