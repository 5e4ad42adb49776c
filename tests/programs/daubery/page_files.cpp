// BMP files for the colouring book's scenarios.
#include "page_files.h"

#include <fstream>
#include <sstream>

namespace daubery_test {

const uint32_t standard_colours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
};

uint32_t le32(const std::string& b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) | (uint32_t(uint8_t(b[at + 2])) << 16)
        | (uint32_t(uint8_t(b[at + 3])) << 24);
}

uint16_t le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); }

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<BmpPicture> read_bmp_bytes(const std::string& b)
{
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return std::nullopt;
    BmpPicture p;
    uint32_t offset = le32(b, 10);
    uint32_t header = le32(b, 14);
    p.width = int(int32_t(le32(b, 18)));
    p.height = int(int32_t(le32(b, 22)));
    p.bits = le16(b, 28);
    uint32_t used = le32(b, 46);
    if (le32(b, 30) != 0 || p.width <= 0 || p.height == 0 || !(p.bits == 4 || p.bits == 8 || p.bits == 24))
        return std::nullopt;
    int rows = p.height < 0 ? -p.height : p.height;
    size_t stride = (size_t(p.width) * size_t(p.bits) + 31) / 32 * 4;
    size_t entries = p.bits == 24 ? 0 : (used ? used : 1u << p.bits);
    if (b.size() < offset + stride * size_t(rows) || b.size() < 14 + header + 4 * entries)
        return std::nullopt;
    std::vector<uint32_t> table(entries);
    for (size_t i = 0; i < entries; ++i) {
        size_t at = 14 + header + 4 * i;
        table[i] = (uint32_t(uint8_t(b[at + 2])) << 16) | (uint32_t(uint8_t(b[at + 1])) << 8) | uint8_t(b[at]);
    }
    p.image.width = p.width;
    p.image.height = rows;
    p.image.pixels.resize(size_t(p.width) * size_t(rows));
    for (int r = 0; r < rows; ++r) {
        const char* row = b.data() + offset + stride * size_t(r);
        int y = p.height < 0 ? r : rows - 1 - r;
        for (int x = 0; x < p.width; ++x) {
            uint32_t pixel;
            if (p.bits == 24) {
                const uint8_t* q = reinterpret_cast<const uint8_t*>(row) + 3 * x;
                pixel = (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
            } else {
                unsigned index = p.bits == 8 ? uint8_t(row[x]) : (x & 1 ? uint8_t(row[x / 2]) & 15 : uint8_t(row[x / 2]) >> 4);
                pixel = index < table.size() ? table[index] : 0;
            }
            p.image.pixels[size_t(y) * size_t(p.width) + size_t(x)] = pixel;
        }
    }
    return p;
}

std::optional<BmpPicture> read_bmp(const std::string& path) { return read_bmp_bytes(read_file(path)); }

namespace {

void put32(std::string& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b += char((v >> (8 * i)) & 0xff);
}

void put16(std::string& b, uint16_t v)
{
    b += char(v & 0xff);
    b += char(v >> 8);
}

std::string file_of(int width, int height, int bits, const std::vector<uint32_t>& table, uint32_t colours_used,
                    const std::string& pixels)
{
    std::string b = "BM";
    uint32_t offset = 54 + uint32_t(table.size()) * 4;
    put32(b, offset + uint32_t(pixels.size()));
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, uint32_t(width));
    put32(b, uint32_t(height));
    put16(b, 1);
    put16(b, uint16_t(bits));
    put32(b, 0);
    put32(b, uint32_t(pixels.size()));
    put32(b, 0);
    put32(b, 0);
    put32(b, colours_used);
    put32(b, 0);
    for (uint32_t c : table) {
        b += char(c & 0xff);
        b += char((c >> 8) & 0xff);
        b += char((c >> 16) & 0xff);
        b += char(0);
    }
    return b + pixels;
}

}

std::string bmp24(const Image& image, bool top_down)
{
    size_t stride = (size_t(image.width) * 3 + 3) / 4 * 4;
    std::string pixels;
    for (int r = 0; r < image.height; ++r) {
        int y = top_down ? r : image.height - 1 - r;
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.pixel(x, y);
            row += char(p & 0xff);
            row += char((p >> 8) & 0xff);
            row += char((p >> 16) & 0xff);
        }
        row.resize(stride, '\0');
        pixels += row;
    }
    return file_of(image.width, top_down ? -image.height : image.height, 24, {}, 0, pixels);
}

std::string bmp4(const Image& image)
{
    size_t stride = (size_t(image.width) * 4 + 31) / 32 * 4;
    std::string pixels;
    for (int r = 0; r < image.height; ++r) {
        int y = image.height - 1 - r;
        std::string row(stride, '\0');
        for (int x = 0; x < image.width; ++x) {
            unsigned index = 0;
            for (unsigned i = 0; i < 16; ++i)
                if (standard_colours[i] == image.pixel(x, y))
                    index = i;
            row[size_t(x) / 2] = char(uint8_t(row[size_t(x) / 2]) | (x & 1 ? index : index << 4));
        }
        pixels += row;
    }
    return file_of(image.width, image.height, 4, std::vector<uint32_t>(standard_colours, standard_colours + 16), 0, pixels);
}

std::string bmp8(const Image& image, const std::vector<uint32_t>& table, uint32_t colours_used)
{
    size_t stride = (size_t(image.width) + 3) / 4 * 4;
    std::string pixels;
    for (int r = 0; r < image.height; ++r) {
        int y = image.height - 1 - r;
        std::string row(stride, '\0');
        for (int x = 0; x < image.width; ++x) {
            for (size_t i = 0; i < table.size(); ++i)
                if (table[i] == image.pixel(x, y))
                    row[size_t(x)] = char(i);
        }
        pixels += row;
    }
    return file_of(image.width, image.height, 8, table, colours_used, pixels);
}

Image solid(int width, int height, uint32_t colour)
{
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(size_t(width) * size_t(height), colour);
    return image;
}

}
