#pragma once

// How a file is opened and moved in. The values are those of the Windows file API.

#include <cstdint>

namespace ov {

enum class FileAccess : uint32_t { None = 0, Read = 0x80000000, Write = 0x40000000, ReadWrite = 0xC0000000 };

// What other handles may do with the file while this one is open.
enum class FileShare : uint32_t { None = 0, Read = 1, Write = 2, ReadWrite = 3 };

enum class FileDisposition : uint32_t {
    CreateNew = 1,
    CreateAlways = 2,
    OpenExisting = 3,
    OpenAlways = 4,
    TruncateExisting = 5,
};

enum class SeekOrigin : uint32_t { Begin = 0, Current = 1, End = 2 };

inline constexpr uint32_t kFileRandomAccess = 0x10000000;

struct FileMode {
    FileAccess access;
    FileShare share;
    FileDisposition disposition;
    uint32_t flags = kFileRandomAccess;  // flags and attributes
};

}  // namespace ov
