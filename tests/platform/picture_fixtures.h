// Small picture files and helpers for the picture tests: BMP files written
// byte by byte, so each test shows exactly what the loader is given.
#pragma once

#include "host/host.h"
#include "support/test_folder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Each test works in a fresh folder of its own, made the data folder, and
// removed again when it passes.
class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = test_own_folder();
        host_set_data_folder(folder.c_str());
    }
    std::string path(const std::string& name) const { return folder + "/" + name; }

    std::string folder;
};

inline void bmp_put16(std::vector<uint8_t>* out, uint32_t v)
{
    out->push_back(uint8_t(v));
    out->push_back(uint8_t(v >> 8));
}

inline void bmp_put32(std::vector<uint8_t>* out, uint32_t v)
{
    bmp_put16(out, v & 0xFFFF);
    bmp_put16(out, v >> 16);
}

struct BmpHeader {
    int32_t width = 2;
    int32_t height = 2;
    uint16_t bits = 24;
    uint32_t image_size = 0;        // 0: width x height x bytes per pixel
    uint32_t pixel_offset = 0;      // 0: right after the headers (and masks and palette)
    char magic[2] = {'B', 'M'};
    uint32_t info_size = 40;        // 108 and 124: the longer headers of image tools
    uint32_t compression = 0;       // 1 run-length 8-bit, 3 colour masks
    uint32_t masks[3] = {0, 0, 0};  // red, green, blue; written when compression is 3
};

// A BMP file: headers (with the colour masks inside a longer header or right
// after a 40-byte one), the palette of an 8-bit file, then `pixels` as given.
inline std::vector<uint8_t> bmp_bytes(const BmpHeader& header, const std::vector<uint8_t>& pixels,
                                      const std::vector<uint8_t>& palette = {})
{
    const uint32_t image_size = header.image_size
                                    ? header.image_size
                                    : uint32_t(header.width) * uint32_t(header.height) * (header.bits / 8u);
    const bool masks = header.compression == 3;
    const uint32_t masks_after = masks && header.info_size == 40 ? 12 : 0;
    const uint32_t offset =
        header.pixel_offset ? header.pixel_offset : 14u + header.info_size + masks_after + uint32_t(palette.size());
    std::vector<uint8_t> out;
    out.push_back(uint8_t(header.magic[0]));
    out.push_back(uint8_t(header.magic[1]));
    bmp_put32(&out, offset + image_size);
    bmp_put32(&out, 0);
    bmp_put32(&out, offset);
    bmp_put32(&out, header.info_size);
    bmp_put32(&out, uint32_t(header.width));
    bmp_put32(&out, uint32_t(header.height));
    bmp_put16(&out, 1);
    bmp_put16(&out, header.bits);
    bmp_put32(&out, header.compression);
    bmp_put32(&out, image_size);
    bmp_put32(&out, 0);
    bmp_put32(&out, 0);
    bmp_put32(&out, 0);
    bmp_put32(&out, 0);
    if (header.info_size > 40 || masks_after) {
        for (uint32_t mask : header.masks)
            bmp_put32(&out, masks ? mask : 0);
        out.resize(std::max<size_t>(out.size(), 14 + header.info_size), 0);
    }
    out.insert(out.end(), palette.begin(), palette.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

inline void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A 16-bit picture whose pixel (x, y), counted from the top, is `value(x, y)`;
// rows stored bottom-up as a BMP stores them.
template <typename Value>
std::vector<uint8_t> bmp16_picture(int width, int height, Value value)
{
    std::vector<uint8_t> pixels;
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            bmp_put16(&pixels, value(x, y));
    BmpHeader header;
    header.width = width;
    header.height = height;
    header.bits = 16;
    return bmp_bytes(header, pixels);
}
