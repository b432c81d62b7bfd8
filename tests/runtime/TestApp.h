#pragma once
// What the runtime, storage and command-line tests share: a QCoreApplication for timers and
// signals, a private settings and data home per test process (so parallel test processes never
// share a settings file), tiny ROM images built in memory and a clock that moves only when told.

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

QT_BEGIN_NAMESPACE
// Test failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace testapp {

// Creates the application once, with the real executable path as its first argument (the
// resource search looks beside it), and points XDG_CONFIG_HOME and XDG_DATA_HOME at a fresh
// folder before anything reads them.
class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        home = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(home->isValid());
        qputenv("XDG_CONFIG_HOME", (home->path() + "/config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home->path() + "/data").toLocal8Bit());
        executable = std::filesystem::read_symlink("/proc/self/exe").string();
        argv[0] = executable.data();
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override {
        app.reset();
        home.reset();
    }

    static inline std::unique_ptr<QTemporaryDir> home;

private:
    std::string executable;
    int argc = 1;
    char* argv[2] = {nullptr, nullptr};
    std::unique_ptr<QCoreApplication> app;
};

inline ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

// A ROM image of 8192 words, all `fill`, with words placed from an index on.
struct Rom {
    std::vector<std::uint16_t> words;

    explicit Rom(std::uint16_t fill = 0) : words(8192, fill) {}
    Rom& at(int index, std::initializer_list<std::uint16_t> list) {
        for (std::uint16_t w : list) {
            words[static_cast<std::size_t>(index++)] = w;
        }
        return *this;
    }
};

// Instruction words (bits 1..0 class; see ACT.h).
constexpr std::uint16_t arith(int op, int field) {
    return static_cast<std::uint16_t>(op << 5 | field << 2 | 2);
}
constexpr std::uint16_t jump(int offset) {
    return static_cast<std::uint16_t>(offset << 2 | 3);
}
constexpr std::uint16_t displayToggle = 0x088;
constexpr std::uint16_t keyToA = 0x050;
constexpr std::uint16_t jumpToKeyCode = 0x010;
constexpr std::uint16_t clearStatus15 = 0x3CC;
constexpr std::uint16_t testStatus15 = 0x3D4; // branch if status bit 15 is 1
constexpr int fieldWord = 6;

// A ROM that lights the display and then, for every key, shows the key code's two hex digits
// in the last two cells (" 0000000073" for ENTER) and waits until the key is released:
//
//   000 display on          005 jump to key code     008 0 -> a[w]         00c clear s15
//   001 if s15: goto 005    (key code offsets:        009 key code -> a     00d if s15: goto 00c
//   003 goto 001             goto 008)                00a/00b shift a left  00f goto 001
inline Rom keyEchoRom() {
    Rom rom;
    rom.at(0x00, {displayToggle, testStatus15, 0x005, jump(0x01), 0, jumpToKeyCode});
    rom.at(0x08, {arith(0, fieldWord), keyToA, arith(14, fieldWord), arith(14, fieldWord), clearStatus15,
                  testStatus15, 0x00C, jump(0x01)});
    for (int code :
         {0x30, 0x31, 0x32, 0x33, 0x34, 0x40, 0x41, 0x42, 0x43, 0x60, 0x61, 0x62, 0x63, 0x70, 0x71,
          0x72, 0x73, 0x90, 0x91, 0x92, 0x93, 0x94, 0xA0, 0xA1, 0xA2, 0xA3, 0xD0, 0xD1, 0xD2, 0xD3}) {
        rom.at(code, {jump(0x08)});
    }
    return rom;
}

// A clock for the runner that moves only when told.
struct FakeClock {
    using TimePoint = std::chrono::steady_clock::time_point;
    TimePoint now = TimePoint{} + std::chrono::hours(1);

    template <class Duration> void advance(Duration d) {
        now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(d);
    }
};

} // namespace testapp
