/*
 * Runs the linked GoogleTest cases inside one QApplication, whose names are set before it is
 * constructed.
 */
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
