/*
 * Measures WAV and Ogg files from their bytes and hands them to SDL_mixer only when playback asks
 * for them. loadResource() reads the whole file to work out the length, then keeps just the path;
 * chunk() and music() load from that path later. Both need a current MixerSession, which the clip
 * then holds so that its handles are freed before the mixer closes.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Reads past the end give 0, which the callers treat as a missing rate or an empty size.
std::uint32_t le32(const std::string& b, size_t at) {
    if (at + 4 > b.size()) return 0;
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}
std::uint16_t le16(const std::string& b, size_t at) {
    if (at + 2 > b.size()) return 0;
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                      static_cast<std::uint8_t>(b[at + 1]) << 8);
}
std::uint64_t le64(const std::string& b, size_t at) {
    return le32(b, at) | static_cast<std::uint64_t>(le32(b, at + 4)) << 32;
}

double wavLength(const std::string& b) {
    std::uint32_t byteRate = 0;
    // Skips "RIFF", the total size and "WAVE" to reach the first chunk.
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = le32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            // The average bytes per second. At 176400 (44.1 kHz, stereo, 16 bit), a data chunk of
            // 352800 bytes lasts 2 seconds.
            byteRate = le32(b, body + 8);
        } else if (id == "data") {
            if (byteRate == 0) return -1;
            // A streaming writer may leave the size open: take what is there.
            const size_t avail = b.size() - body;
            const size_t bytes = size > avail ? avail : size;
            return static_cast<double>(bytes) / byteRate;
        }
        // Chunks are padded to an even size: one of 5 bytes at offset 12 is followed by the next
        // at 12 + 8 + 5 + 1 = 26.
        at = body + size + (size & 1);
    }
    return -1;
}

double oggLength(const std::string& b) {
    // The first page holds the codec's identification header.
    if (b.size() < 28) return -1;
    // The number of entries in the segment table, which follows the 27 fixed header bytes. With
    // one entry the packet starts at 28.
    const size_t segments = static_cast<std::uint8_t>(b[26]);
    const size_t packet = 27 + segments;
    double rate = 0, preSkip = 0;
    if (b.compare(packet, 7, "\x01vorbis") == 0) {
        rate = le32(b, packet + 12);
    } else if (b.compare(packet, 8, "OpusHead") == 0) {
        rate = 48000;  // Opus positions are always 48 kHz
        // Samples the decoder drops at the start; they count in the position but are not heard. A
        // position of 48312 with a skip of 312 gives 1 second.
        preSkip = le16(b, packet + 10);
    } else {
        return -1;
    }
    if (rate <= 0) return -1;
    // The last page's granule position is the number of samples.
    const size_t last = b.rfind("OggS");
    // The position fills bytes 6 to 13 of the page header, so 14 bytes must be there.
    if (last == std::string::npos || last + 14 > b.size()) return -1;
    const double samples = static_cast<double>(le64(b, last + 6)) - preSkip;
    return samples > 0 ? samples / rate : 0;
}

}  // namespace

double audio::lengthOf(const std::string& b) {
    if (b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0)
        return wavLength(b);
    if (b.size() >= 4 && b.compare(0, 4, "OggS") == 0) return oggLength(b);
    return -1;
}

// session_ is released after this body has run, so the mixer is still open while these handles are
// freed.
AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
}

std::string AudioClip::clipName() const {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

Mix_Chunk* AudioClip::chunk() {
    // A failed decode is remembered and not retried. A closed mixer is not remembered, so a later
    // call can still succeed.
    if (chunk_ || chunkFailed_) return chunk_;
    auto session = MixerSession::current();
    if (!session) return nullptr;
    chunk_ = Mix_LoadWAV(file.c_str());
    if (!chunk_) {
        chunkFailed_ = true;
        log::error("Audio: cannot decode '", name, "' (", file, "): ", Mix_GetError());
        return nullptr;
    }
    session_ = std::move(session);
    return chunk_;
}

Mix_Music* AudioClip::music() {
    if (music_ || musicFailed_) return music_;
    auto session = MixerSession::current();
    if (!session) return nullptr;
    music_ = Mix_LoadMUS(file.c_str());
    if (!music_) {
        musicFailed_ = true;
        log::error("Audio: cannot stream '", name, "' (", file, "): ", Mix_GetError());
        return nullptr;
    }
    // If chunk() stored a session earlier, this is the same one: holding it kept it current.
    session_ = std::move(session);
    return music_;
}

std::shared_ptr<AudioClip> AudioClip::loadResource(const ResourceFile& file) {
    std::ifstream in(file.path, std::ios::binary);
    std::ostringstream bytes;
    if (in.is_open()) bytes << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        log::error("Audio: cannot read '", file.path.generic_string(), "'");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.name;
    clip->file = file.path.string();
    const double len = audio::lengthOf(bytes.str());
    // A length of zero is accepted; only the negative result means the header was not understood.
    if (len < 0) {
        log::error("Audio: '", file.path.generic_string(),
                   "' is not a WAV or Ogg (Vorbis, Opus) file that can be read");
        return nullptr;
    }
    clip->length = static_cast<float>(len);
    return clip;
}

}  // namespace eng
