// libFuzzer entry for the listing parser. The first byte picks the family and how the rest is
// decoded (ISO Latin-1 as listing files are read, or UTF-8 to reach every character); the parse
// must be sound for any input (ParserProperties.h).
#include "ParserProperties.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    static const ProgramMemory* memories[] = {&ProgramMemory::hp33(), &ProgramMemory::hp34(),
                                              &ProgramMemory::hp38c(), &ProgramMemory::hp38e()};
    const ProgramMemory& memory = *memories[data[0] % 4];
    const char* text = reinterpret_cast<const char*>(data + 1);
    const qsizetype length = static_cast<qsizetype>(size - 1);
    const QString listing = data[0] & 4 ? QString::fromUtf8(text, length) : QString::fromLatin1(text, length);
    const std::string fault = parserViolation(listing, memory);
    if (!fault.empty()) {
        std::fprintf(stderr, "listing parser: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
