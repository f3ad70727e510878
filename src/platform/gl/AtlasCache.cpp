/*
 * Turns a painted atlas and its sprites' texture rectangles into one run of bytes and back.
 * Encoding appends the magic, key, sizes, sprites, kept pixel rows and finally a checksum through
 * Writer; decoding verifies the checksum, then reads the same fields in the same order through
 * Reader, so a change on one side needs its twin on the other. Saving and loading wrap these two
 * in file access. Decoding sets the parsed sprites aside and touches the catalog and the picture
 * after its last check has passed.
 */
#include "platform/gl/AtlasCache.hpp"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/AppendZeros.hpp"

namespace korvana {

namespace {

// Eight bytes with no terminator, so they are written and compared by size, not as a string.
constexpr char kMagic[8] = {'K', 'V', 'A', 'T', 'L', 'A', 'S', '2'};

// FNV-1a over 64-bit words (and the bytes left over): quick over megabytes of pixels.
uint64_t Checksum(const uint8_t* data, size_t size) {
    uint64_t h = 0xcbf29ce484222325ull;
    size_t i = 0;
    // 20 bytes make two words and then four single bytes. A word is taken in the machine's own
    // byte order, so the result depends on it.
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        // Copied rather than read through a cast pointer, as the bytes need not be aligned for a
        // 64-bit load.
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
    }
    for (; i < size; ++i)
        h = (h ^ data[i]) * 0x100000001b3ull;
    return h;
}

class Writer {
  public:
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    // Appends the value's raw bytes, so the type chosen by the caller is the file format:
    // Reader::Value must be given one of the same size and meaning.
    template <class T>
    void Value(T v) {
        Bytes(&v, sizeof v);
    }
    // A four-byte length, then the characters without a terminator: "ab" takes six bytes.
    void Text(const std::string& s) {
        Value(static_cast<uint32_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    std::vector<uint8_t> out;
};

// Walks over bytes it does not own, so they must stay in place while it is in use. A read that
// fails for want of bytes leaves its target as it was.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}
    bool Bytes(void* p, size_t n) {
        // Compares with what is left instead of adding n to the pointer, which could run past the
        // end.
        if (static_cast<size_t>(end_ - at_) < n)
            return false;
        std::memcpy(p, at_, n);
        at_ += n;
        return true;
    }
    template <class T>
    bool Value(T& v) {
        return Bytes(&v, sizeof v);
    }
    size_t Offset(const uint8_t* start) const { return static_cast<size_t>(at_ - start); }
    // Compares in place, without building a string. After false the position may be just past the
    // length or past the text, so the caller has to give up rather than read on.
    bool TextEquals(const std::string& expected) {
        uint32_t n = 0;
        if (!Value(n) || n != expected.size() || static_cast<size_t>(end_ - at_) < n)
            return false;
        bool same = std::memcmp(at_, expected.data(), n) == 0;
        at_ += n;
        return same;
    }

  private:
    const uint8_t* at_;
    const uint8_t* end_;
};

// Rows below the last one holding anything are left out of the file.
int UsedRows(const PixelImage& picture) {
    size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    // Counts from the bottom up and returns a count, not an index: if the last non-zero byte lies
    // in row index 59, the result is 60. A picture of zeros gives 0.
    for (int row = picture.height; row > 0; --row) {
        const uint8_t* p = picture.rgba.data() + (row - 1) * rowBytes;
        for (size_t i = 0; i < rowBytes; ++i) {
            if (p[i])
                return row;
        }
    }
    return 0;
}

}  // namespace

std::vector<uint8_t> EncodeAtlasCache(const std::string& key, const AssetCatalog& catalog,
                                      const PixelImage& picture) {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Text(key);
    w.Value(static_cast<uint32_t>(picture.width));
    w.Value(static_cast<uint32_t>(picture.height));
    w.Value(static_cast<uint32_t>(catalog.Sprites().size()));
    for (const auto& s : catalog.Sprites()) {
        w.Text(s->name);
        w.Value(static_cast<int32_t>(s->width));
        w.Value(static_cast<int32_t>(s->height));
        for (float f : {s->u0, s->v0, s->u1, s->v1})
            w.Value(f);
        w.Value(static_cast<uint8_t>(s->opaque));
    }
    const uint32_t rows = static_cast<uint32_t>(UsedRows(picture));
    w.Value(rows);
    w.Bytes(picture.rgba.data(), static_cast<size_t>(rows) * picture.width * 4);
    // The sum is worked out before Value appends it, so it covers everything ahead of it and not
    // itself.
    w.Value(Checksum(w.out.data(), w.out.size()));
    // A member is not moved out by a plain return; without the move the megabytes would be copied.
    return std::move(w.out);
}

bool SaveAtlasCache(const std::filesystem::path& file, const std::string& key,
                    const AssetCatalog& catalog, const PixelImage& picture) {
    const std::vector<uint8_t> bytes = EncodeAtlasCache(key, catalog, picture);
    std::error_code error;
    // The error is not looked at here: if the directory is missing, the stream below fails to open
    // and the flush reports it.
    std::filesystem::create_directories(file.parent_path(), error);
    // A name of its own, as two games starting at once may both write.
    std::filesystem::path temporary = file;
    // The suffix is added to the full path, so the temporary file lies in the target's directory
    // and the rename stays within one file system.
    temporary +=
        ".new-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    {
        // The block closes the stream before the rename, since some systems refuse to rename an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            return false;
    }
    std::filesystem::rename(temporary, file, error);
    if (error)
        std::filesystem::remove(temporary, error);
    return !error;
}

AtlasCacheRead LoadAtlasCache(const std::filesystem::path& file, const std::string& key,
                              AssetCatalog& catalog, int atlasSize, PixelImage& picture) {
    // Opened at its end, so that the position read below is the file's length.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return AtlasCacheRead::Missing;
    // One read of the whole file: it is megabytes, and read on every start.
    const std::streamoff length = in.tellg();
    if (length < 0)
        return AtlasCacheRead::Damaged;
    std::vector<uint8_t> data(static_cast<size_t>(length));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), length))
        return AtlasCacheRead::Damaged;
    return DecodeAtlasCache(std::move(data), key, catalog, atlasSize, picture);
}

AtlasCacheRead DecodeAtlasCache(std::vector<uint8_t> data, const std::string& key,
                                AssetCatalog& catalog, int atlasSize, PixelImage& picture) {
    // The magic and the checksum alone take 16 bytes; anything shorter would make the subtraction
    // for the body wrap around.
    if (data.size() < sizeof(kMagic) + sizeof(uint64_t))
        return AtlasCacheRead::Damaged;
    uint64_t stored = 0;
    std::memcpy(&stored, data.data() + data.size() - sizeof stored, sizeof stored);
    const size_t body = data.size() - sizeof stored;
    if (Checksum(data.data(), body) != stored)
        return AtlasCacheRead::Damaged;

    // Ends before the checksum, so its bytes can't be taken for a field or for pixels.
    Reader r(data.data(), body);
    char magic[sizeof kMagic];
    uint32_t size = 0, pictureHeight = 0, count = 0;
    // The checksum held, so what follows is as written: a mismatch is another build's file.
    if (!r.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 ||
        !r.TextEquals(key) || !r.Value(size) || size != static_cast<uint32_t>(atlasSize) ||
        !r.Value(pictureHeight) || pictureHeight == 0 || pictureHeight > size || !r.Value(count) ||
        count != catalog.Sprites().size())
        return AtlasCacheRead::OtherBuild;
    struct Entry {
        float u0, v0, u1, v1;
        bool opaque;
    };
    // The count has already been matched with the catalog, so a number in the file cannot ask for
    // an arbitrary amount of memory.
    std::vector<Entry> entries(count);
    for (uint32_t i = 0; i < count; ++i) {
        // Sprites are matched by position, so the same sprites in another order count as another
        // build's.
        const Sprite& s = *catalog.Sprites()[i];
        int32_t width = 0, height = 0;
        uint8_t opaque = 0;
        Entry& e = entries[i];
        if (!r.TextEquals(s.name) || !r.Value(width) || !r.Value(height) || width != s.width ||
            height != s.height || !r.Value(e.u0) || !r.Value(e.v0) || !r.Value(e.u1) ||
            !r.Value(e.v1) || !r.Value(opaque))
            return AtlasCacheRead::OtherBuild;
        e.opaque = opaque != 0;
    }
    uint32_t rows = 0;
    if (!r.Value(rows) || rows > pictureHeight)
        return AtlasCacheRead::OtherBuild;
    const size_t rowBytes = static_cast<size_t>(size) * 4;
    const size_t pixelsAt = r.Offset(data.data());
    if (body - pixelsAt < rows * rowBytes)
        return AtlasCacheRead::OtherBuild;
    // No check is left to fail from here on, so the catalog and the picture change together.
    for (uint32_t i = 0; i < count; ++i) {
        Sprite& s = *catalog.Sprites()[i];
        const Entry& e = entries[i];
        s.u0 = e.u0;
        s.v0 = e.v0;
        s.u1 = e.u1;
        s.v1 = e.v1;
        s.opaque = e.opaque;
    }
    // The picture takes over the bytes' own storage, the kept rows moved to its start and the
    // empty ones below added: a page's memory is slow to touch for the first time, and this
    // is megabytes.
    data.erase(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(pixelsAt));
    data.resize(rows * rowBytes);  // the checksum off
    // At a size of 2048 with 900 of 1024 rows kept, 7,372,800 bytes stay and 124 rows, 1,015,808
    // bytes, are added to fill the picture's height.
    AppendZeros(data, rowBytes * (pictureHeight - rows));
    picture.width = static_cast<int>(size);
    picture.height = static_cast<int>(pictureHeight);
    picture.rgba = std::move(data);
    return AtlasCacheRead::Loaded;
}

}  // namespace korvana
