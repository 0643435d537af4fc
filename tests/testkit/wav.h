// Silent WAV files written in memory, for audio tests: 8 kHz, mono, 16 bit.
#pragma once

#include <cstdint>
#include <string>

namespace testkit {

inline void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

// `extraChunk` puts an unknown chunk before the data, which readers skip.
inline std::string silentWav(double seconds, bool extraChunk = false) {
    const std::uint32_t rate = 8000, bytes = static_cast<std::uint32_t>(seconds * rate) * 2;
    const std::uint32_t extra = extraChunk ? 12 : 0;
    std::string s = "RIFF";
    put32(s, 36 + extra + bytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, 1);
    put32(s, rate);
    put32(s, rate * 2);
    put16(s, 2);
    put16(s, 16);
    if (extraChunk) {
        s += "LIST";
        put32(s, 3);
        s += "abc";
        s += '\0';  // chunks are padded to an even size
    }
    s += "data";
    put32(s, bytes);
    s += std::string(bytes, '\0');
    return s;
}

}  // namespace testkit
