// The orvane-asm command (files written, errors, nothing left behind on failure, disassembly)
// and the cycle tracer of orvane-cli.

#include "AsmTestSupport.h"

#include "Trace.h"

#include "ACT.h"

#include <cstdlib>
#include <sstream>

#include <sys/wait.h>

namespace {

struct Outcome {
    // Stays -1 when the process was ended by a signal. 127 means that the child could not redirect
    // its standard error or start the program, which keeps both cases apart from the tool's own 0,
    // 1 and 2.
    int status = -1;
    std::string err;
};

// Runs orvane-asm with these arguments (no shell), collecting its standard error.
Outcome runAsm(const std::vector<std::string>& args, const asmtest::TempDir& dir) {
    // The tests can be run from the bin folder itself when the variable is not set.
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    const std::string program = std::string(bin ? bin : ".") + "/orvane-asm";
    const std::string errFile = (dir.path() / "stderr.txt").string();
    const pid_t pid = fork();
    if (pid == 0) {
        // execv takes pointers to writable characters but doesn't change them, hence the casts.
        // The strings belong to program and args, which live until the child's memory is replaced.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        // execv finds the end of the argument list by this null pointer.
        argv.push_back(nullptr);
        // The redirection is done before execv because the new program inherits the open
        // descriptor. Standard output is left alone and goes wherever the test's own output goes.
        if (!std::freopen(errFile.c_str(), "w", stderr)) {
            // _exit leaves at once; a plain return or exit would let the child go on as a second
            // copy of the test program or flush buffers it shares with the parent.
            _exit(127);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    Outcome out;
    int status = 0;
    // Waiting comes before reading, so that the file holds everything the tool wrote.
    waitpid(pid, &status, 0);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    out.err = text.str();
    return out;
}

// A file that can't be opened gives an empty string, so a missing output shows up as a failed
// comparison. Binary mode keeps the bytes as they are.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OrvaneAsm, WritesRomListingSymbolsUsageAndDepfile) {
    asmtest::TempDir dir;
    dir.write("inc.asm", "sub: return\n");
    const std::string src = dir.write("top.asm", "reset: call sub\nloop: goto loop\n.include \"inc.asm\"\n");
    const auto p = dir.path();
    const auto r = runAsm({src, "-o", (p / "out.obj").string(), "--listing", (p / "out.lst").string(),
                           "--symbols", (p / "out.sym").string(), "--usage", (p / "out.usage").string(),
                           "--depfile", (p / "out.d").string()},
                          dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // The words are octal. The call to address 2 is 2 * 4 + 1 = 9, written 0011, and the goto to
    // address 1 is 1 * 4 + 3 = 7. The included return follows at address 2.
    EXPECT_EQ(readFile(p / "out.obj"), "0-0000:0011\n0-0001:0007\n0-0002:1020\n");
    EXPECT_NE(readFile(p / "out.lst").find("reset: call sub"), std::string::npos);
    EXPECT_NE(readFile(p / "out.sym").find("sub 0 0x002"), std::string::npos);
    EXPECT_NE(readFile(p / "out.usage").find("total: 3 used"), std::string::npos);
    const std::string dep = readFile(p / "out.d");
    EXPECT_NE(dep.find("out.obj:"), std::string::npos) << dep;
    EXPECT_NE(dep.find("inc.asm"), std::string::npos) << dep;
}

TEST(OrvaneAsm, ErrorNamesFileAndLineAndLeavesNoStaleOutput) {
    asmtest::TempDir dir;
    const std::string src = dir.write("bad.asm", " nop\n a = a +\n");
    const auto obj = dir.path() / "out.obj";
    // The old file must exist before the run, or the last check would pass even if the tool never
    // removed anything.
    dir.write("out.obj", "0-0000:0001\n"); // from an earlier, good build
    const auto r = runAsm({src, "-o", obj.string()}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("bad.asm:2: error: "), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(obj));
}

TEST(OrvaneAsm, DefinesReadNumbersAsTheSourceDoes) {
    asmtest::TempDir dir;
    const std::string src = dir.write("d.asm", " load c A\n load c B\n.ifdef C\n nop\n.endif\n");
    const auto obj = dir.path() / "d.obj";
    const auto r = runAsm({src, "-o", obj.string(), "-D", "A=010", "-D", "B=0o7", "-D", "C"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // The number sits above six low bits: 10 * 64 + 24 = 664 is octal 1230, and 7 * 64 + 24 = 472
    // is octal 730. The third word is the nop, present because -D C without a value is enough for
    // .ifdef.
    EXPECT_EQ(readFile(obj), "0-0000:1230\n0-0001:0730\n0-0002:0000\n"); // 10 decimal, 7 octal
}

TEST(OrvaneAsm, UsageErrors) {
    asmtest::TempDir dir;
    // Status 2 stands for a bad command line and 1 for a file that can't be read. The test creates
    // no x.asm, so a 2 also shows that the options are judged before the source is opened. In
    // "12abc" the leading 12 must not be taken as the number.
    EXPECT_EQ(runAsm({}, dir).status, 2);
    EXPECT_EQ(runAsm({"--bogus", "x.asm"}, dir).status, 2);
    EXPECT_EQ(runAsm({"x.asm", "-D", "N=12abc", "-o", "x.obj"}, dir).status, 2);
    const auto missing =
        runAsm({(dir.path() / "none.asm").string(), "-o", (dir.path() / "x.obj").string()}, dir);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

TEST(OrvaneAsm, DisassembleWritesSourceThatAssemblesBack) {
    asmtest::TempDir dir;
    const auto p = dir.path();
    // The last word, octal 177777, has all sixteen bits set and lies in bank 1, so the round trip
    // must carry more than plain bank 0 instructions.
    const std::string obj = dir.write("in.obj", "0-0000:0011\n0-0001:0007\n0-0002:1020\n1-2000:177777\n");
    dir.write("in.sym", "reset 0 0x000\nsub 0 0x002\n");
    const auto d = runAsm(
        {"--disassemble", obj, "--symbols", (p / "in.sym").string(), "-o", (p / "out.asm").string()}, dir);
    ASSERT_EQ(d.status, 0) << d.err;
    const std::string text = readFile(p / "out.asm");
    // The name sub can only come from the symbol file, as the object file holds just the address
    // 2.
    EXPECT_NE(text.find("reset:\n    call sub\n"), std::string::npos) << text;
    const auto a = runAsm({(p / "out.asm").string(), "-o", (p / "again.obj").string()}, dir);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(readFile(p / "again.obj"), readFile(obj));

    // The word is at octal 100 in bank 1; the refusal has to name the block that rules it out.
    const std::string bad = dir.write("bad.obj", "1-0100:0001\n");
    const auto refused = runAsm({"--disassemble", bad, "-o", (p / "bad.asm").string()}, dir);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("block 0"), std::string::npos) << refused.err;
}

// ---- tracer ----

TEST(Tracer, LineShowsPlaceWordSourceAndChanges) {
    const auto result = asmtest::assemble(R"(
reset: p = 3
    load c 7
    call sub
idle: goto idle
.org 0x040
sub: if c[w] = 0 goto reset
    c -> ram[2]
    return
)");
    ASSERT_TRUE(result.ok()) << asmtest::messages(result);
    const orvasm::SymbolTable symbols(result.symbols);
    ACT act(result.rom(), 16, false);
    Tracer tracer(&symbols);
    std::vector<std::string> lines;
    // Six cycles cover the six instructions run: p = 3, load, call, test, store and return. The
    // test takes two words, 2FA and 000, but one cycle and one line.
    for (int i = 0; i < 6; ++i) {
        // The tracer needs both calls around each cycle, since the line lists what the cycle
        // changed.
        tracer.before(act);
        act.executeCycle();
        lines.push_back(tracer.after(act));
    }
    auto expectIn = [&](int line, const std::string& part) {
        EXPECT_NE(lines[static_cast<std::size_t>(line)].find(part), std::string::npos)
            << "'" << part << "' not in: " << lines[static_cast<std::size_t>(line)];
    };
    expectIn(0, "0-000 27C reset");
    expectIn(0, "p = 3");
    expectIn(0, "p=3");
    expectIn(1, "reset+1");
    expectIn(1, "load c 7");
    // The load writes at the digit p points to, counted from 0 at the right, and then lowers p:
    // with p = 3 the 7 lands in the thousands place and p becomes 2.
    expectIn(1, "c=00000000007000 p=2");
    expectIn(2, "call sub");
    // The call is at address 2, so the return address pushed is 003.
    expectIn(2, "stack=003,000 sp=1");
    expectIn(3, "0-040 2FA/000 sub");
    // c holds 7000 by now, so the test for zero fails and the run goes on to the store.
    expectIn(3, "if c[w] = 0 goto reset [not taken]");
    expectIn(4, "c -> ram[2]");
    expectIn(4, "ramAddr=02 r02=00000000007000");
    expectIn(5, "return");
    expectIn(5, "sp=0");

    Tracer plain; // without symbols: addresses only
    ACT again(result.rom(), 16, false);
    plain.before(again);
    again.executeCycle();
    // rfind with position 0 finds the text only at the very start. The instruction follows the
    // word directly, where the first tracer put the label.
    EXPECT_EQ(plain.after(again).rfind("0-000 27C p = 3", 0), 0u) << plain.after(again);
}

TEST(Tracer, ChecksumCyclesAndBankOne) {
    const auto result = asmtest::assemble(".org 0x400\n toggle bank\n.bank 1\n.org 0x401\nhigh: checksum\n");
    ASSERT_TRUE(result.ok()) << asmtest::messages(result);
    const orvasm::SymbolTable symbols(result.symbols);
    ACT act(result.rom(), 16, false);
    // The program has nothing at address 0, so the run is started at its first word by hand. The
    // toggle there is in bank 0, and the next word is fetched from bank 1 at 0x401.
    act.pc = 0x400;
    Tracer tracer(&symbols);
    std::vector<std::string> lines;
    for (int i = 0; i < 3; ++i) {
        tracer.before(act);
        act.executeCycle();
        lines.push_back(tracer.after(act));
    }
    EXPECT_NE(lines[0].find("bank=1"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("1-401 330 high", 0), 0u) << lines[1];
    // The checksum instruction spans more than one cycle: the second line shows it being fetched,
    // the third a step of its work.
    EXPECT_NE(lines[2].find("checksum step crc="), std::string::npos) << lines[2];
}

} // namespace
