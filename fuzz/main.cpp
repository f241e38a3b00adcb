// ov_fuzz --target=NAME [libFuzzer's arguments]
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets/targets.h"
#include "testbed/host/services.h"

namespace {

const ov::fuzz::Target* chosen = nullptr;

}  // namespace

// libFuzzer passes over the arguments that start with two dashes.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (const ov::fuzz::Target& target : ov::fuzz::kTargets) {
        if (*argc > 1 && (*argv)[1] == std::string("--target=") + target.name)
            chosen = &target;
    }
    if (!chosen) {
        std::fputs("The first argument must be --target=NAME, with the name of a folder of fuzz/inputs.\n",
                   stderr);
        std::exit(EXIT_FAILURE);
    }
    ov::testbed::AttachOwnFoundation();
    return 0;
}

// A broken property is an exception that nothing catches.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    ov::fuzz::Input input({data, size});
    chosen->Run(input);
    return 0;
}
