#include "foundation/host/host_services.h"

#include <algorithm>
#include <string>

namespace ov {
namespace {

constexpr uint32_t kUserDefaultLocale = 1024;
constexpr uint32_t kMappingLocale = 1036;

// Texts that are the same character for character are told without asking the host, by a plain loop: the
// ordered compare behind == tests each pair of characters twice.
bool bSameText(TextView a, TextView b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

}  // namespace

HostServices gstHost;

int32_t nGetHostCharSet() {
    constexpr int32_t kUnspecified = 127, kWestern = 0;
    const int32_t charset = gstHost.text->nGetCharSet();
    return charset == kUnspecified ? kWestern : charset;
}

int32_t nGetHostCodePage() {
    return static_cast<int32_t>(gstHost.text->nGetCodePage());
}

int32_t nCompareTextNoCase(TextView a, TextView b) {
    const auto characters = [](TextView text) { return text.empty() ? u"" : text.data(); };
    return gstHost.text->nCompare(kUserDefaultLocale, TextMapping::Fold, characters(a),
                                  static_cast<int32_t>(a.size()), characters(b),
                                  static_cast<int32_t>(b.size()));
}

int32_t nCompareCharNoCase(char16_t a, char16_t b) {
    return nCompareTextNoCase({&a, 1}, {&b, 1});
}

bool bEqualNoCase(TextView a, TextView b) {
    return bSameText(a, b) || (!a.empty() && !b.empty() && nCompareTextNoCase(a, b) == 0);
}

size_t nMapTextByHost(Flags<TextMapping> mapping, std::span<char16_t> out, const char16_t* text) {
    const uint32_t locale =
        mapping.bHas(TextMapping::CurrentLocale) ? gstHost.text->nGetLocale() : kMappingLocale;
    const TextMapping plain{mapping.Without(TextMapping::CurrentLocale).nBits()};
    return std::max(
        0, gstHost.text->nMapText(locale, plain, out.data(), static_cast<int32_t>(out.size()), text, -1));
}

void UpperCaseInPlaceByHost(std::span<char16_t> text) {
    for (char16_t& character : text) {
        char16_t upper[2] = {character, 0};
        gstHost.text->nMapChars(TextMapping::UpperCase, upper, 2, &character, 1);
        character = upper[0];
    }
}

uint32_t nHashTextNoCase(TextView text) {
    // One block for the terminated text and, behind it, its folded form.
    std::u16string block(text);
    const size_t room = text.size() + 1;
    block.resize(2 * room);
    nMapTextByHost(TextMapping::Fold, std::span(block).subspan(room), block.c_str());

    uint32_t hash = 5381;
    for (const char16_t unit : TextView(block.c_str() + room))
        hash = hash * 33 + unit;
    return hash;
}

}  // namespace ov
