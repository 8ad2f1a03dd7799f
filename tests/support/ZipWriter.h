// ZipWriter.h — small zip archives written byte by byte, faults included.
//
// Tests of the asset archive need archives that lie: an entry whose stated size is
// not what its data hold, a wrong checksum, a file cut short. A real archiver never
// writes those, so the few fields a zip file has are written here (stored or
// deflated entries, one central directory, no zip64).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ziptest {

struct Entry {
    std::string name;
    std::string data;
    bool deflate = false;
    std::optional<uint32_t> statedSize;  // written in place of the real size
    std::optional<uint32_t> statedCrc;   // written in place of the real checksum
};

inline Entry entry(std::string name, std::string data, bool deflate = false,
                   std::optional<uint32_t> statedSize = std::nullopt,
                   std::optional<uint32_t> statedCrc = std::nullopt) {
    return Entry{std::move(name), std::move(data), deflate, statedSize, statedCrc};
}

inline void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

inline std::string rawDeflate(const std::string& data) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

inline std::string archiveBytes(const std::vector<Entry>& entries) {
    std::string out, directory;
    for (const Entry& e : entries) {
        const std::string body = e.deflate ? rawDeflate(e.data) : e.data;
        const uint32_t crc = e.statedCrc.value_or(static_cast<uint32_t>(crc32(
            0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()))));
        const uint32_t size = e.statedSize.value_or(static_cast<uint32_t>(e.data.size()));
        const uint32_t method = e.deflate ? 8 : 0;
        const auto offset = static_cast<uint32_t>(out.size());
        auto common = [&](std::string& to) {
            put16(to, 20);  // version needed
            put16(to, 0);   // flags
            put16(to, method);
            put16(to, 0);     // time
            put16(to, 0x21);  // date: 1980-01-01
            put32(to, crc);
            put32(to, static_cast<uint32_t>(body.size()));
            put32(to, size);
            put16(to, static_cast<uint32_t>(e.name.size()));
            put16(to, 0);  // extra
        };
        put32(out, 0x04034b50);
        common(out);
        out += e.name + body;
        put32(directory, 0x02014b50);
        put16(directory, 20);  // made by
        common(directory);
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, offset);
        directory += e.name;
    }
    const auto directoryAt = static_cast<uint32_t>(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<uint32_t>(entries.size()));
    put16(out, static_cast<uint32_t>(entries.size()));
    put32(out, static_cast<uint32_t>(directory.size()));
    put32(out, directoryAt);
    put16(out, 0);
    return out;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace ziptest
