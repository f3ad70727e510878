// Writes every sound clip of the game as a 16-bit mono WAV, so that levels, lengths and
// spectra can be checked with ordinary audio tools.
//   korvana_render_sounds OUTPUT_FOLDER [SAMPLE_RATE]
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <vector>

#include "OutputFiles.hpp"
#include "assets/Sound.hpp"
#include "platform/Assets.hpp"

namespace {

// Shifts the lowest byte out first, whatever the machine's own byte order: 44100 is 0xAC44 and
// goes out in four bytes as 44 AC 00 00.
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The sizes come from the sample count, so the 44-byte header is written in one go before the
// samples, with no seeking back.
bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples,
              int sampleRate) {
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    out.write("RIFF", 4);
    // This size counts what follows it: 4 bytes of WAVE, 24 of format chunk and 8 of data chunk
    // header make 36, plus the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);  // format chunk size
    PutLittleEndian(out, 1, 2);   // PCM
    PutLittleEndian(out, 1, 2);   // mono
    PutLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);
    // The cast comes before the doubling, since a rate near the top of int would overflow as a
    // signed product but fits 32 unsigned bits.
    PutLittleEndian(out, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);                                      // bytes per frame
    PutLittleEndian(out, 16, 2);                                     // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    // Going through uint16_t keeps the two's complement bits: -2 becomes 0xFFFE and is written as
    // FE FF.
    for (int16_t sample : samples)
        PutLittleEndian(out, static_cast<uint16_t>(sample), 2);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER [SAMPLE_RATE, default 44100]\n";
        return 2;
    }
    int sampleRate = 44100;
    if (argc == 3) {
        const std::optional<int> given =
            korvana::tools::WholeNumber(argv[2], 1, std::numeric_limits<int>::max());
        if (!given) {
            std::cerr << "sample rate must be a positive whole number of hertz, not '" << argv[2]
                      << "'\n";
            return 2;
        }
        sampleRate = *given;
    }
    const std::filesystem::path folder = argv[1];
    if (!korvana::tools::MakeOutputFolder(folder))
        return 1;

    korvana::AssetCatalog catalog;
    korvana::RegisterSounds(catalog);
    // Must follow RegisterSounds and come before the loop, which reads each clip's samples and its
    // own sampleRate for the header.
    catalog.SynthesizeAll(sampleRate);
    // Failures are counted rather than ending the run, so one bad clip does not keep the others
    // from being written.
    int failures = 0;
    for (const auto& clip : catalog.Clips()) {
        const std::filesystem::path path = folder / (clip->name + ".wav");
        // An empty clip counts as a failure, instead of leaving a WAV that holds only a header.
        if (clip->samples.empty()) {
            std::cerr << clip->name << ": nothing synthesised, not written\n";
            ++failures;
        } else if (!WriteWav(path, clip->samples, clip->sampleRate)) {
            std::cerr << "cannot write " << path << "\n";
            ++failures;
        } else {
            std::cout << path.string() << "  " << clip->samples.size() << " samples\n";
        }
    }
    return failures == 0 ? 0 : 1;
}
