// The services of the attached host. Nothing here may be called before the host has attached.
#pragma once

#include <span>

#include "ov/flags.h"
#include "ov/host_services.h"
#include "ov/text_view.h"

namespace ov {

// As last fetched. A detach leaves them, since strings may outlive it.
struct HostServices {
    IHostServices* text = nullptr;
    IHostAllocator* allocator = nullptr;
    IHostLevel* level = nullptr;
};
extern HostServices gstHost;

int32_t nGetHostCharSet();
int32_t nGetHostCodePage();

// Neither case nor accents count. Below, at or above 0 as a sorts before, with or after b.
int32_t nCompareTextNoCase(TextView a, TextView b);
int32_t nCompareCharNoCase(char16_t a, char16_t b);
bool bEqualNoCase(TextView a, TextView b);

// Maps a terminated text and answers the length of the result.
size_t nMapTextByHost(Flags<TextMapping> mapping, std::span<char16_t> out, const char16_t* text);
void UpperCaseInPlaceByHost(std::span<char16_t> text);

// Equal for texts that bEqualNoCase finds equal.
uint32_t nHashTextNoCase(TextView text);

}  // namespace ov
