#include "platform/process.h"

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <string>
#include <thread>

namespace ov::platform {
namespace {

thread_local uint32_t gnLastError = 0;
std::atomic<void (*)(uint32_t)> gSleepReplacement = nullptr;

}  // namespace

LibraryHandle pLoadLibrary(const char* baseName) {
    return dlopen((std::string("lib") + baseName + ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
}

LibraryHandle pGetExecutable() {
    return dlopen(nullptr, RTLD_NOW);
}

void* pFindSymbol(LibraryHandle library, const char* name) {
    // To dlsym a null handle would mean "anywhere".
    return library ? dlsym(library, name) : nullptr;
}

uint32_t nGetLastError() {
    return gnLastError;
}

void SetLastErrorCode(uint32_t code) {
    gnLastError = code;
}

void SleepMilliseconds(uint32_t milliseconds) {
    if (const auto replacement = gSleepReplacement.load())
        replacement(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool bReplaceSleep(void (*replacement)(uint32_t)) {
    gSleepReplacement = replacement;
    return true;
}

void ResetCLocale() {
    std::setlocale(LC_ALL, "C");
}

SystemVersion GetSystemVersion() {
    return {.bIsNt = true, .nMajor = 10, .nMinor = 0};  // the system whose behaviour this folder follows
}

}  // namespace ov::platform
