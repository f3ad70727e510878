#include "platform/gl/PngFile.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/gl/Gl.hpp"
#include "platform/gl/PngFilter.hpp"

#ifndef __EMSCRIPTEN__
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>
#endif

namespace korvana {

PixelImage ReadFramebuffer(int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    PixelImage picture(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    // GL's rows start at the bottom.
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(picture.At(0, y), picture.At(0, y) + row, picture.At(0, height - 1 - y));
    for (size_t i = 3; i < picture.rgba.size(); i += 4)
        picture.rgba[i] = 255;
    return picture;
}

#ifdef __EMSCRIPTEN__

// A page has no file system; its screenshots are made PNG by the browser (BrowserSharing),
// which keeps a PNG writer out of the download.
bool WritePng(const std::string&, const PixelImage&) {
    return false;
}

bool WriteFramebufferPng(const std::string&, int, int) {
    return false;
}

#else

namespace {

// The file is written a row at a time through one deflate stream, so that a screenshot costs
// a band of rows and zlib's few hundred KB, not four copies of the frame as it did.
class PngWriter {
  public:
    explicit PngWriter(std::FILE* file) : file_(file) {}
    ~PngWriter() {
        if (started_)
            deflateEnd(&stream_);
    }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // `row(y)` gives row y, top first, valid until the next call.
    template <class Rows>
    bool Write(int width, int height, Rows row) {
        static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        Put(kSignature, sizeof kSignature);
        uint8_t header[13] = {};
        BigEndian(header, static_cast<uint32_t>(width));
        BigEndian(header + 4, static_cast<uint32_t>(height));
        header[8] = 8;  // bits per channel
        header[9] = 6;  // red, green, blue, alpha
        Chunk("IHDR", header, sizeof header);
        started_ = deflateInit(&stream_, Z_DEFAULT_COMPRESSION) == Z_OK;
        if (!started_)
            return false;
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        for (auto& candidate : filtered_)
            candidate.resize(rowBytes + 1);
        std::vector<uint8_t> above(rowBytes);  // the filters look one row up
        for (int y = 0; y < height && ok_; ++y) {
            const uint8_t* pixels = row(y);
            const std::vector<uint8_t>& filtered =
                Filtered(pixels, y > 0 ? above.data() : nullptr, rowBytes);
            Deflate(filtered.data(), filtered.size(), Z_NO_FLUSH);
            std::copy(pixels, pixels + rowBytes, above.begin());
        }
        Deflate(nullptr, 0, Z_FINISH);
        Chunk("IEND", nullptr, 0);
        return ok_;
    }

  private:
    static void BigEndian(uint8_t* out, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
    void Put(const void* bytes, size_t size) {
        if (ok_ && size > 0)
            ok_ = std::fwrite(bytes, 1, size, file_) == size;
    }
    void Chunk(const char* type, const uint8_t* data, size_t size) {
        uint8_t length[4];
        BigEndian(length, static_cast<uint32_t>(size));
        Put(length, 4);
        Put(type, 4);
        Put(data, size);
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
        if (size > 0)
            crc = crc32(crc, data, static_cast<uInt>(size));
        uint8_t check[4];
        BigEndian(check, static_cast<uint32_t>(crc));
        Put(check, 4);
    }
    // Deflates `bytes`, writing an image data chunk each time the output fills.
    void Deflate(const uint8_t* bytes, size_t size, int flush) {
        stream_.next_in = const_cast<Bytef*>(bytes);
        stream_.avail_in = static_cast<uInt>(size);
        int result = Z_OK;
        do {
            stream_.next_out = out_.data() + pending_;
            stream_.avail_out = static_cast<uInt>(out_.size() - pending_);
            result = deflate(&stream_, flush);
            pending_ = out_.size() - stream_.avail_out;
            if (pending_ == out_.size() || (flush == Z_FINISH && pending_ > 0)) {
                Chunk("IDAT", out_.data(), pending_);
                pending_ = 0;
            }
        } while (ok_ && result == Z_OK && (stream_.avail_in > 0 || flush == Z_FINISH));
        if (flush == Z_FINISH && result != Z_STREAM_END)
            ok_ = false;
    }
    // The row under each of PNG's five filters; the one with the smallest sum of bytes taken
    // as signed goes out, as PNG writers usually choose.
    const std::vector<uint8_t>& Filtered(const uint8_t* row, const uint8_t* above, size_t n) {
        size_t best = 0;
        long bestScore = -1;
        for (size_t kind = 0; kind < filtered_.size(); ++kind) {
            std::vector<uint8_t>& out = filtered_[kind];
            out[0] = static_cast<uint8_t>(kind);
            long score = 0;
            for (size_t i = 0; i < n; ++i) {
                const int a = i >= 4 ? row[i - 4] : 0;
                const int b = above ? above[i] : 0;
                const int c = above && i >= 4 ? above[i - 4] : 0;
                const int predicted = PngPredicted(static_cast<int>(kind), a, b, c);
                out[i + 1] = static_cast<uint8_t>(row[i] - predicted);
                score += std::abs(static_cast<int8_t>(out[i + 1]));
            }
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                best = kind;
            }
        }
        return filtered_[best];
    }

    std::FILE* file_;
    z_stream stream_{};
    bool started_ = false;
    bool ok_ = true;
    std::array<std::vector<uint8_t>, kPngFilterKinds> filtered_;
    std::vector<uint8_t> out_ = std::vector<uint8_t>(64 * 1024);
    size_t pending_ = 0;
};

template <class Rows>
bool WriteRows(const std::string& path, int width, int height, Rows row) {
    if (width <= 0 || height <= 0)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = PngWriter(file).Write(width, height, row);
    written = std::fclose(file) == 0 && written;
    if (!written)
        std::remove(path.c_str());
    return written;
}

// The framebuffer's rows, top first, read back a band at a time (GL's rows start at the bottom).
class FramebufferBands {
  public:
    static constexpr int kRows = 32;

    FramebufferBands(int width, int height)
        : width_(width), height_(height), band_(static_cast<size_t>(width) * 4 * kRows) {}

    const uint8_t* Row(int y) {
        if (y < top_ || y >= top_ + count_) {
            top_ = y;
            count_ = std::min(kRows, height_ - y);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, height_ - y - count_, width_, count_, GL_RGBA, GL_UNSIGNED_BYTE,
                         band_.data());
            for (size_t i = 3; i < band_.size(); i += 4)
                band_[i] = 255;
        }
        return &band_[static_cast<size_t>(top_ + count_ - 1 - y) * width_ * 4];
    }

  private:
    int width_, height_;
    std::vector<uint8_t> band_;
    int top_ = 0, count_ = 0;
};

}  // namespace

bool WritePng(const std::string& path, const PixelImage& picture) {
    return WriteRows(path, picture.width, picture.height,
                     [&picture](int y) { return picture.At(0, y); });
}

bool WriteFramebufferPng(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    FramebufferBands bands(width, height);
    return WriteRows(path, width, height, [&bands](int y) { return bands.Row(y); });
}

#endif

}  // namespace korvana
