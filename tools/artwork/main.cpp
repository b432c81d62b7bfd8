// orvane-artwork FOLDER [STAMP]: draws every calculator picture, knob and icon into FOLDER.
// The build runs it whenever it changes; STAMP, when given, lists the files after a full success.
// orvane-artwork --sheet FILE [ZOOM]: writes a contact sheet of the eight pictures instead.
#include "ArtworkFiles.h"

#include <QFile>
#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// The offscreen platform complains about a missing runtime folder it never uses; everything
// else still reaches standard error.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: orvane-artwork FOLDER [STAMP]\n       orvane-artwork --sheet FILE [ZOOM]\n",
                   stderr);
        return 2;
    }
    // A build tool: no display is needed or wanted.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietHandler);
    QGuiApplication app(argc, argv);
    if (QByteArray(argv[1]) == "--sheet" && argc >= 3) {
        const int zoom = argc >= 4 ? std::atoi(argv[3]) : 100;
        return ArtworkFiles::contactSheet(zoom > 0 ? zoom : 100).save(QString::fromLocal8Bit(argv[2])) ? 0
                                                                                                       : 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const ArtworkFiles::Result result = ArtworkFiles::writeAll(QString::fromLocal8Bit(argv[1]));
    if (!result.error.isEmpty()) {
        std::fprintf(stderr, "orvane-artwork: %s\n", qPrintable(result.error));
        return 1;
    }
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("orvane-artwork: %lld pictures in %.2f s\n", static_cast<long long>(result.written.size()),
                elapsed);
    if (argc >= 3) {
        QFile stamp(QString::fromLocal8Bit(argv[2]));
        if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "orvane-artwork: cannot write %s\n", argv[2]);
            return 1;
        }
        stamp.write(result.written.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    return 0;
}
