#pragma once

#include <atomic>

#include "ov/host_services.h"

namespace ov::testbed {

// The host's idea of text. It knows the Latin, Greek and Cyrillic letters, and orders by folded code unit.
class TextServices final : public IHostServices {
public:
    static char16_t nUpper(char16_t character);
    static char16_t nFold(char16_t character);

    int32_t nGetCharSet() override { return charSet; }
    uint32_t nGetCodePage() override { return codePage; }
    uint32_t nGetLocale() override { return kEnglish; }
    int32_t nCompare(uint32_t locale, TextMapping ignoring, const char16_t* a, int32_t aLength,
                     const char16_t* b, int32_t bLength) override;
    int32_t nMapChars(TextMapping mapping, char16_t* out, int32_t outSize, const char16_t* text,
                      int32_t length) override;
    int32_t nMapText(uint32_t locale, TextMapping mapping, char16_t* out, int32_t outSize,
                     const char16_t* text, int32_t length) override;

    std::atomic<int32_t> charSet = 0;
    std::atomic<uint32_t> codePage = 1252;

private:
    static constexpr uint32_t kEnglish = 1033;
};

}  // namespace ov::testbed
