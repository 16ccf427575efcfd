/*
 * Computes the demo's sounds sample by sample: appendTone adds fading sine tones to a shared
 * sample list, and wavFile puts the header in front of the finished list.
 */
#include "DemoSounds.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Lowest byte first, as RIFF wants it: 22050 is 0x5622 and gives 22 56 00 00 in four bytes.
void putLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(char((value >> (8 * i)) & 0xFF));
}

std::string wavFile(const std::vector<std::int16_t>& samples) {
    const std::uint32_t dataSize = std::uint32_t(samples.size() * 2);
    std::string bytes = "RIFF";
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header, then the samples.
    putLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    putLittleEndian(bytes, 16, 4);
    putLittleEndian(bytes, 1, 2); // PCM
    putLittleEndian(bytes, 1, 2); // mono
    putLittleEndian(bytes, kRate, 4);
    putLittleEndian(bytes, kRate * 2, 4);
    putLittleEndian(bytes, 2, 2);
    putLittleEndian(bytes, 16, 2);
    bytes += "data";
    putLittleEndian(bytes, dataSize, 4);
    for (std::int16_t sample : samples)
        putLittleEndian(bytes, std::uint16_t(sample), 2);
    return bytes;
}

// A sine tone of that pitch fading out over its length.
void appendTone(std::vector<std::int16_t>& samples, double frequency, double seconds, double volume) {
    const int count = int(seconds * kRate);
    for (int i = 0; i < count; ++i) {
        // Falls from 1 to nearly 0, so the next tone, or the loop's restart, follows without a
        // click. The volume must stay within 1 to fit 16 bits.
        const double fade = 1.0 - double(i) / count;
        samples.push_back(std::int16_t(std::sin(2 * kPi * frequency * i / kRate) * fade * volume * 32767));
    }
}

} // namespace

std::string clickSound() {
    std::vector<std::int16_t> samples;
    appendTone(samples, 1760, 0.05, 0.5);
    return wavFile(samples);
}

std::string menuMusic() {
    const double notes[] = {261.63, 329.63, 392.00, 329.63, 293.66, 349.23, 440.00, 349.23};
    std::vector<std::int16_t> samples;
    // Eight notes of 0.4 seconds make a loop of 3.2 seconds.
    for (double note : notes)
        appendTone(samples, note, 0.4, 0.3);
    return wavFile(samples);
}
