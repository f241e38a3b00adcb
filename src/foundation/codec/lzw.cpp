/*
 * Packs bytes into LZW codes of 9 to 16 bits and expands them. Both sides start with an empty
 * table and add one entry after each code of a string, so the table itself never travels. The
 * width of a code follows from the number of entries, so packer and expander must count them in
 * step, or the rest of the stream is misread. A reset code empties both tables.
 */
#include "foundation/codec/lzw.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace ov::lzw {
namespace {

using Code = uint32_t;
constexpr Code kReset = 0;
constexpr Code kEnd = 257;
constexpr Code kFirstEntry = 258;
constexpr Code kCodeLimit = 65536;
constexpr int kMaxWidth = 16;

// Shifted by one because 0 is the reset code: bytes take the codes 1 to 256.
constexpr Code nCodeOfByte(uint8_t byte) {
    return byte + 1U;
}

// The bits needed for codes up to this one.
int nWidthFor(Code highest) {
    // Code 511 still fits 9 bits and 512 needs 10. The cap matters for a full table, where Restart
    // asks for 65536, which alone would need 17.
    return std::min(kMaxWidth, static_cast<int>(std::bit_width(highest)));
}

class Packer {
public:
    Packer(std::span<const uint8_t> data, std::span<uint8_t> stream) : m_data(data), m_stream(stream) {}

    std::optional<size_t> Run(size_t giveUpAt) {
        // The last string has no byte after it, but still makes an entry: the width of kEnd depends on it.
        constexpr uint8_t kByteAfterEnd = 15;
        while (m_read < m_data.size()) {
            // Checked only between codes, so the last ones may pass the limit and the result still
            // counts if it fits the stream.
            if (m_written >= giveUpAt)
                return std::nullopt;
            const Code code = nTakeLongestString();
            Write(code, nWidthFor(nNextCode() - 1));
            AddEntry({code, m_read < m_data.size() ? m_data[m_read] : kByteAfterEnd});
        }
        Write(kEnd, nWidthFor(nNextCode() - 1));
        // Pads the last partial byte with zero bits; on a byte boundary the width is 0 and nothing
        // is written.
        Write(0, (8 - m_bitCount) % 8);
        return m_written <= m_stream.size() ? std::optional(m_written) : std::nullopt;
    }

private:
    struct Entry {
        Code prefix;
        uint8_t byte;
        bool operator==(const Entry&) const = default;
    };
    struct Probe {
        size_t slot;  // of the entry, or else the empty one where it belongs
        size_t collisions;
    };

    static constexpr size_t kSlots = 2 * kCodeLimit;

    Code nNextCode() const { return kFirstEntry + static_cast<Code>(m_entries.size()); }

    Probe Find(Entry entry) const {
        constexpr size_t kStride = 1019;
        // First probes use odd slots and later ones even slots, so a displaced entry never takes
        // another's first choice. Byte 1 after prefix 258 starts at 1029, then tries (1029 + 1019)
        // * 2 = 4096. A slot of 0 is empty, since entry codes start at 258.
        Probe probe{((entry.byte * 512U + entry.prefix * 2) % kSlots) | 1, 0};
        while (m_slots[probe.slot] != 0 && m_entries[m_slots[probe.slot] - kFirstEntry] != entry)
            probe.slot = (probe.slot + probe.collisions++ + kStride) % kCodeLimit * 2;
        return probe;
    }

    Code nTakeLongestString() {
        Code code = nCodeOfByte(m_data[m_read++]);
        for (; m_read < m_data.size(); ++m_read) {
            const Code longer = m_slots[Find({code, m_data[m_read]}).slot];
            if (longer == 0)
                break;
            code = longer;
        }
        return code;
    }

    void AddEntry(Entry entry) {
        constexpr size_t kMostCollisions = 10;
        // A full table stays in use without growing, as in the expander, until it stops paying
        // off. This also keeps codes within the 16 bits of a slot.
        if (nNextCode() == kCodeLimit) {
            if (bGainHasCollapsed())
                Restart();
            return;
        }
        const Probe probe = Find(entry);
        if (probe.collisions > kMostCollisions) {
            Restart();
            return;
        }
        m_slots[probe.slot] = static_cast<uint16_t>(nNextCode());
        m_entries.push_back(entry);
    }

    bool bGainHasCollapsed() {
        constexpr double kLeastLoss = 0.2;
        const double gain = 1 - static_cast<double>(m_written) / static_cast<double>(m_read);
        m_bestGain = std::max(m_bestGain, gain);
        // The gain covers all data so far, but is sampled only while the table is full. With a
        // best gain of 0.7 the table goes once the gain falls below 0.4; with 0.9, below 0.7.
        return m_bestGain > std::max(kLeastLoss, 1 - m_bestGain) + gain;
    }

    // The expander cannot know that no entry was made, so it reads this code as if one had been.
    void Restart() {
        Write(kReset, nWidthFor(nNextCode()));
        m_entries.clear();
        std::fill(m_slots.begin(), m_slots.end(), 0);
        m_bestGain = 0;
    }

    // Bytes past the end of the stream are only counted.
    void Write(Code code, int width) {
        // Codes go in from the lowest bit up. At most 7 bits wait here, so 16 more fit easily.
        m_bits |= code << m_bitCount;
        for (m_bitCount += width; m_bitCount >= 8; m_bitCount -= 8, m_bits >>= 8, ++m_written) {
            if (m_written < m_stream.size())
                m_stream[m_written] = static_cast<uint8_t>(m_bits);
        }
    }

    std::span<const uint8_t> m_data;
    std::span<uint8_t> m_stream;
    size_t m_read = 0;
    size_t m_written = 0;
    uint32_t m_bits = 0;
    int m_bitCount = 0;
    double m_bestGain = 0;
    std::vector<Entry> m_entries;
    std::vector<uint16_t> m_slots = std::vector<uint16_t>(kSlots);
};

class CodeReader {
public:
    explicit CodeReader(std::span<const uint8_t> stream) : m_stream(stream) {}

    Code nRead(int width) {
        for (; m_bitCount < width && m_read < m_stream.size(); m_bitCount += 8)
            m_bits |= uint32_t{m_stream[m_read++]} << m_bitCount;
        // A stream that runs out looks like an end code, which bExpand treats as damage.
        if (m_bitCount < width)
            return kEnd;
        const Code code = m_bits & ((1U << width) - 1);
        m_bits >>= width;
        m_bitCount -= width;
        return code;
    }

private:
    std::span<const uint8_t> m_stream;
    size_t m_read = 0;
    uint32_t m_bits = 0;
    int m_bitCount = 0;
};

}  // namespace

std::optional<size_t> Pack(std::span<const uint8_t> data, std::span<uint8_t> stream, size_t giveUpAt) {
    return Packer(data, stream).Run(giveUpAt);
}

bool bExpand(std::span<const uint8_t> stream, std::span<uint8_t> data) {
    // Every entry is a string already written and the byte after it, so a place in the data describes it.
    struct Place {
        size_t start;
        size_t length;
    };
    std::vector<Place> entries;
    CodeReader reader(stream);
    size_t written = 0;
    // Ends as soon as the data is full, so the packer's closing kEnd is never read, and one met
    // earlier means failure.
    while (written < data.size()) {
        const Code nextCode = kFirstEntry + static_cast<Code>(entries.size());
        const Code code = reader.nRead(nWidthFor(nextCode - 1));
        if (code == kEnd || code >= nextCode)
            return false;
        if (code == kReset) {
            entries.clear();
            continue;
        }
        const size_t start = written;
        if (code < kEnd) {
            data[written++] = static_cast<uint8_t>(code - nCodeOfByte(0));
        } else {
            // Byte by byte: the newest entry ends with the first byte that this copy writes.
            const Place source = entries[code - kFirstEntry];
            if (source.length > data.size() - written)
                return false;
            // For "aaa" the codes are 98 and 258. After the first, entry 258 is start 0, length 2,
            // though only one byte exists; copying data[0] to data[1] supplies the second just
            // before it is read.
            for (size_t i = 0; i < source.length; ++i)
                data[written++] = data[source.start + i];
        }
        // The length counts one byte not yet written, which the next string begins with. Growth
        // stops at the same limit as in the packer.
        if (nextCode < kCodeLimit)
            entries.push_back({start, written - start + 1});
    }
    return true;
}

}  // namespace ov::lzw
