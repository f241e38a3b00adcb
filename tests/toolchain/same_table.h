// A member at the wrong position passes every test against the stand-ins, and crashes against the real
// objects. So our declarations are compared with those that come with the compiler.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/com_types.h"
#include "toolchain_ids.h"

// A pointer to a virtual member holds 1 and its offset in the table.
template <class Member>
size_t PositionOf(Member member) {
    uintptr_t word = 0;
    std::memcpy(&word, &member, sizeof word);
    return (word - 1) / sizeof(void*);
}

// Of each argument: its width, and whether it is an address.
template <class Result, class Interface, class... Arguments>
std::vector<std::pair<size_t, bool>> ArgumentsOf(Result (__stdcall Interface::*)(Arguments...)) {
    return {{std::is_reference_v<Arguments> ? sizeof(void*) : sizeof(Arguments),
             std::is_reference_v<Arguments> || std::is_pointer_v<Arguments>}...};
}

// Between the two interfaces that are called Ours and Theirs where it stands.
#define EXPECT_SAME_MEMBER(name)                                   \
    EXPECT_EQ(PositionOf(&Ours::name), PositionOf(&Theirs::name)); \
    EXPECT_EQ(ArgumentsOf(&Ours::name), ArgumentsOf(&Theirs::name))

template <class Result, class Interface, class... Arguments>
std::vector<size_t> WidthsOf(Result (__stdcall Interface::*)(Arguments...)) {
    return {(std::is_reference_v<Arguments> ? sizeof(void*) : sizeof(Arguments))...};
}

// Our table reaches the last member of theirs, so that a stand-in answers a call to any member that it does
// not serve with E_NOTIMPL. A position that we leave unused has no name of its own, but the width of its
// arguments, which the callee pops. Where the last member is one that we call, EXPECT_SAME_MEMBER holds it.
#define EXPECT_SAME_END(ours, theirs)                                \
    EXPECT_EQ(PositionOf(&Ours::ours), PositionOf(&Theirs::theirs)); \
    EXPECT_EQ(WidthsOf(&Ours::ours), WidthsOf(&Theirs::theirs))

inline std::string TextOfId(const void* id) {
    wchar_t text[40];
    StringFromGUID2(*static_cast<const GUID*>(id), text, std::size(text));
    return {text + 1, text + 37};
}

inline void ExpectSameId(const ov::com::Guid& ours, const char* theirs) {
    EXPECT_STRCASEEQ(TextOfId(&ours).c_str(), theirs);
}

inline void ExpectSameId(const ov::com::Guid& ours, const GUID& theirs) {
    ExpectSameId(ours, TextOfId(&theirs).c_str());
}
