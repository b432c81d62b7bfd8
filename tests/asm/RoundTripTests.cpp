// Disassembly assembles back to the same ROM image file, byte for byte: on random images (runs
// of random words in both banks, some wider than 10 bits), with and without symbol tables, and
// on the firmware the build assembled.

#include "AsmTestSupport.h"

#include "Disassembler.h"
#include "RomImage.h"
#include "SymbolFile.h"

#include <cstdlib>
#include <random>

namespace {

RomImage::Words randomImage(std::mt19937& rng) {
    RomImage::Words words;
    std::uniform_int_distribution<int> runs(1, 20);
    std::uniform_int_distribution<int> length(1, 300);
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> word10(0, 0x3FF);
    std::uniform_int_distribution<int> word16(0, 0xFFFF);
    std::uniform_int_distribution<int> bankOf(0, 1);
    const int count = runs(rng);
    for (int r = 0; r < count; ++r) {
        const int bank = bankOf(rng);
        const int low = bank == 0 ? 0 : 0x400;
        const int start = std::uniform_int_distribution<int>(low, 0xFFF)(rng);
        const int n = length(rng);
        for (int i = 0; i < n && start + i <= 0xFFF; ++i) {
            const int k = kind(rng);
            int w = word10(rng);
            if (k < 4) {
                w = word16(rng); // wider than 10 bits
            } else if (k < 12) {
                w = (std::uniform_int_distribution<int>(0, 15)(rng) << 6) | 0x34; // delayed page selects
            } else if (k < 20) {
                w = std::uniform_int_distribution<int>(0, 0xFF)(rng); // small words: nops, status words
            }
            words[bank * 4096 + start + i] = static_cast<std::uint16_t>(w);
        }
    }
    return words;
}

orvasm::SymbolTable randomSymbols(std::mt19937& rng, const RomImage::Words& words) {
    std::vector<orvasm::Symbol> symbols;
    int n = 0;
    for (const auto& [index, word] : words) {
        (void)word;
        if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) {
            symbols.push_back({"l" + std::to_string(n++), index >= 4096 ? 1 : 0, index % 4096});
        }
    }
    return orvasm::SymbolTable(std::move(symbols));
}

void expectRoundTrip(const RomImage::Words& words, const orvasm::SymbolTable* symbols,
                     const std::string& what) {
    const std::string image = RomImage::format(words);
    const orvasm::Disassembly d = orvasm::disassemble(RomImage::parse(image), symbols);
    ASSERT_TRUE(d.ok()) << what;
    orvasm::AssemblerOptions options;
    const auto again = orvasm::assembleText(d.text, options); // the output turns the stack check off itself
    ASSERT_TRUE(again.ok()) << what << "\n" << asmtest::messages(again);
    EXPECT_EQ(again.romImage(), image) << what;
}

TEST(RoundTrip, RandomImagesAssembleBackByteForByte) {
    for (unsigned seed = 1; seed <= 16; ++seed) {
        std::mt19937 rng(seed);
        const auto words = randomImage(rng);
        expectRoundTrip(words, nullptr, "seed " + std::to_string(seed));
        const auto symbols = randomSymbols(rng, words);
        expectRoundTrip(words, &symbols, "seed " + std::to_string(seed) + " with symbols");
    }
}

TEST(RoundTrip, EveryWordAtEveryPageEdge) {
    // Each of the 1024 words at the last offset of a page and right before it, where the page
    // of a call target and the word after a test change.
    RomImage::Words words;
    for (int w = 0; w < 1024; ++w) {
        const int page = 1 + (w % 14);
        words[page * 256 + 0xFE] = static_cast<std::uint16_t>(w);
        words[page * 256 + 0xFF] = static_cast<std::uint16_t>((w * 7) & 0x3FF);
        words[4096 + (4 + w % 12) * 256 + 0x80] = static_cast<std::uint16_t>(w);
        expectRoundTrip(words, nullptr, "word " + std::to_string(w));
        words.clear();
    }
}

TEST(RoundTrip, DisassemblyUsesLabelsOnlyWhereAStatementStarts) {
    // A test at 0x010 with its branch word at 0x011: a label on 0x011 cannot be written.
    const RomImage::Words words = {{0x010, 0x2FA}, {0x011, 0x012}, {0x012, 0x210}};
    const orvasm::SymbolTable symbols({{"test", 0, 0x010}, {"inside", 0, 0x011}, {"after", 0, 0x012}});
    const auto d = orvasm::disassemble(words, &symbols);
    EXPECT_NE(d.text.find("test:\n    if c[w] = 0 goto after\nafter:\n    return\n"), std::string::npos)
        << d.text;
    EXPECT_EQ(d.text.find("inside"), std::string::npos);
}

TEST(RoundTrip, BankOneBlockZeroCannotBeWritten) {
    const auto d = orvasm::disassemble({{4096 + 0x123, 0}});
    ASSERT_FALSE(d.ok());
    EXPECT_NE(d.errors[0].find("0x123"), std::string::npos);
}

TEST(RoundTrip, BuiltFirmware) {
    const char* dir = std::getenv("ORVANE_RESOURCE_DIR");
    ASSERT_NE(dir, nullptr);
    for (const char* rom : {"HP31E", "HP32E", "HP33E", "HP33C", "HP34C", "HP37E", "HP38E", "HP38C"}) {
        const std::string base = std::string(dir) + "/" + rom;
        const auto words = RomImage::read(base + ".obj");
        ASSERT_TRUE(words.has_value()) << base;
        const auto symbols = orvasm::SymbolTable::read(base + ".sym");
        ASSERT_TRUE(symbols.has_value()) << base;
        expectRoundTrip(*words, &*symbols, rom);
    }
}

} // namespace
