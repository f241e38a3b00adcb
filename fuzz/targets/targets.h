// What takes bytes from outside, each with the properties that must hold whatever the bytes are.
#pragma once

#include "fuzz/targets/input.h"

namespace ov::fuzz {

void FuzzCodec(Input& input);
void FuzzDateTexts(Input& input);
void FuzzIdentifiers(Input& input);
void FuzzKeys(Input& input);
void FuzzLiterals(Input& input);
void FuzzNumberTexts(Input& input);
void FuzzOptions(Input& input);
void FuzzQueries(Input& input);
void FuzzSqlTexts(Input& input);
void FuzzVariants(Input& input);

struct Target {
    const char* name;  // also that of its folder in fuzz/inputs
    void (*Run)(Input&);
};

inline constexpr Target kTargets[] = {
    {"codec", FuzzCodec},       {"date_texts", FuzzDateTexts}, {"identifiers", FuzzIdentifiers},
    {"keys", FuzzKeys},         {"literals", FuzzLiterals},    {"number_texts", FuzzNumberTexts},
    {"options", FuzzOptions},   {"queries", FuzzQueries},      {"sql_texts", FuzzSqlTexts},
    {"variants", FuzzVariants},
};

}  // namespace ov::fuzz
