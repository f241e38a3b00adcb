#include "platform/registry.h"

#include <map>
#include <mutex>
#include <utility>

namespace ov::platform {
namespace {

using Values = std::map<std::u16string, std::u16string>;

struct Registry {
    std::mutex lock;
    std::map<std::pair<RegistryRoot, std::u16string>, Values> keys;
};

// Never destroyed: a host may remove its entries from a static destructor.
Registry& TheRegistry() {
    static Registry& registry = *new Registry;
    return registry;
}

std::u16string Folded(TextView name) {
    std::u16string folded(name);
    for (char16_t& character : folded) {
        if (character >= u'a' && character <= u'z')
            character -= u'a' - u'A';
    }
    return folded;
}

}  // namespace

RegistryResult eReadRegistryText(RegistryRoot root, TextView key, TextView name, size_t maxBytes,
                                 std::u16string& text) {
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    const auto values = registry.keys.find({root, Folded(key)});
    if (values == registry.keys.end())
        return RegistryResult::NoKey;
    const auto value = values->second.find(Folded(name));
    if (value == values->second.end() || (value->second.size() + 1) * sizeof(char16_t) > maxBytes)
        return RegistryResult::NoValue;
    text = value->second;
    return RegistryResult::Found;
}

bool bWriteRegistryText(RegistryRoot root, TextView key, TextView name, TextView text) {
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    registry.keys[{root, Folded(key)}][Folded(name)] = text;
    return true;
}

void DeleteRegistryValue(RegistryRoot root, TextView key, TextView name) {
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    if (const auto values = registry.keys.find({root, Folded(key)}); values != registry.keys.end())
        values->second.erase(Folded(name));
}

}  // namespace ov::platform
