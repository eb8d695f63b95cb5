// Writes a complete set of placeholder pictures and sounds from the manifest,
// so the game runs without its own data:
//
//     make_placeholder_data MANIFEST OUT_FOLDER
//
// Every picture gets cells of a dark, muted colour with a bright outline and
// the file's short name, pure black (the colour key) in the gutters and a
// margin round each cell; a picture the game draws over others (COLOUR "key")
// gets only the outlines and names, on the colour key. A picture the game
// writes on (NAME a corner or "none") has its name small in that corner, or
// none, so that the game's own text reads clear. Rows are written packed,
// bottom row first, as the game's loader reads them; the manifest keeps widths
// at multiples of four, so the files are ordinary BMPs too. Every sound is a
// PCM WAV at 11025 Hz, mono.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// A picture being drawn: 8-bit colour components, top row first.
struct Canvas {
    int width, height;
    std::vector<Rgb> pixels;
};

// 5x7 glyphs, one byte a row, bit 4 the leftmost column.
struct Glyph {
    char c;
    uint8_t rows[7];
};

static const Glyph glyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'_', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
};

static const int sample_rate = 11025;
static const double pi = 3.14159265358979323846;

static void fail(const std::string& message)
{
    std::fprintf(stderr, "make_placeholder_data: %s\n", message.c_str());
    std::exit(1);
}

// "./Npcs/faces.bmp" -> "Npcs/faces.bmp"
static std::string relative_path(const std::string& path)
{
    std::string out;
    for (char c : path)
        out += c == '\\' ? '/' : c;
    while (out.rfind("./", 0) == 0)
        out.erase(0, 2);
    return out;
}

// "./Npcs/faces.bmp" -> "faces"
static std::string short_name(const std::string& path)
{
    std::string name = relative_path(path);
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

static uint32_t name_hash(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= uint8_t(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        h *= 16777619u;
    }
    return h;
}

// An sRGB component (0 to 1) in linear light, and back.
static double linear_light(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

static double gamma_encoded(double l)
{
    return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
}

// The pure colour of the name's hue, each component 0 to 1.
static void name_hue(const std::string& name, double* r, double* g, double* b)
{
    const uint32_t h = name_hash(name);
    const double hue = (h % 360) / 60.0;
    const double x = 1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0);
    *r = *g = *b = 0;
    switch (int(hue)) {
    case 0: *r = 1, *g = x; break;
    case 1: *r = x, *g = 1; break;
    case 2: *g = 1, *b = x; break;
    case 3: *g = x, *b = 1; break;
    case 4: *r = x, *b = 1; break;
    default: *r = 1, *b = x; break;
    }
}

// The bright colour of the name: the outlines, and the names of the pictures
// drawn over others, which must show on whatever lies behind.
static Rgb name_bright(const std::string& name)
{
    double r, g, b;
    name_hue(name, &r, &g, &b);
    auto level = [](double v) { return 80 + int(v * 160); };
    return Rgb{level(r), level(g), level(b)};
}

// The fill of the name's cells: its hue, muted and dark. The game writes its
// text in bright colours over the pictures (green, yellow, orange, sand, white,
// and red, the darkest, of relative luminance 0.2126); a contrast of 3:1 with
// red asks a fill of luminance (0.2126 + 0.05) / 3 - 0.05 = 0.0375 at most. The
// fills keep between 0.022 and 0.029, and the 5.6.5 pixels the game shows only
// round them down.
static Rgb name_fill(const std::string& name)
{
    double r, g, b;
    name_hue(name, &r, &g, &b);
    // Muted: the hue over a grey.
    r = 0.4 + 0.6 * r, g = 0.4 + 0.6 * g, b = 0.4 + 0.6 * b;
    double lr = linear_light(r), lg = linear_light(g), lb = linear_light(b);
    const double luminance = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
    const double target = 0.022 + 0.001 * double(name_hash(name) >> 16 & 7);
    const double scale = target / luminance;
    // Never as dark as the colour key, even in 5.6.5.
    auto level = [&](double l) { return std::max(8, int(gamma_encoded(l * scale) * 255.0)); };
    return Rgb{level(lr), level(lg), level(lb)};
}

static void fill_rect(Canvas* canvas, int x, int y, int w, int h, Rgb colour)
{
    for (int row = std::max(y, 0); row < std::min(y + h, canvas->height); ++row)
        for (int col = std::max(x, 0); col < std::min(x + w, canvas->width); ++col)
            canvas->pixels[size_t(row) * canvas->width + col] = colour;
}

// Draws text inside the clip box, `scale` pixels a font pixel.
static void draw_text(Canvas* canvas, int x, int y, const std::string& text, int scale, Rgb colour,
                      int clip_right, int clip_bottom)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        for (const Glyph& glyph : glyphs) {
            if (glyph.c != c)
                continue;
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 5; ++gx) {
                    if (!(glyph.rows[gy] & (0x10 >> gx)))
                        continue;
                    const int px = x + int(i) * 6 * scale + gx * scale, py = y + gy * scale;
                    const int w = std::min(scale, clip_right - px), h = std::min(scale, clip_bottom - py);
                    if (w > 0 && h > 0)
                        fill_rect(canvas, px, py, w, h, colour);
                }
        }
    }
}

// Where a cell's name goes: large at the top left with the cell's column and
// row, or (on a picture the game writes on) alone and small in a corner the
// game leaves free, or nowhere.
enum NamePlace {
    NAME_LARGE,
    NAME_TOP_LEFT,
    NAME_TOP_RIGHT,
    NAME_BOTTOM_LEFT,
    NAME_BOTTOM_RIGHT,
    NAME_NONE,
};

struct NamePlaceWord {
    const char* word;
    NamePlace place;
};

static const NamePlaceWord name_place_words[] = {
    {"top-left", NAME_TOP_LEFT},       {"top-right", NAME_TOP_RIGHT}, {"bottom-left", NAME_BOTTOM_LEFT},
    {"bottom-right", NAME_BOTTOM_RIGHT}, {"none", NAME_NONE},
};

// One cell: a black margin, an outline, the dark fill, then the name and the
// cell's column and row, wrapped to the cell's width. A keyed cell (a picture
// the game draws over others) has a wider outline and its name in the outline's
// colour, and nothing else: inside, the colour key lets what stands behind show
// through, as drawn art does.
static void draw_cell(Canvas* canvas, int x, int y, int w, int h, Rgb fill, Rgb outline, bool keyed,
                      NamePlace place, const std::string& name, const std::string& label)
{
    if (w < 3 || h < 3)
        return;
    fill_rect(canvas, x + 1, y + 1, w - 2, h - 2, outline);
    const int ring = keyed && w > 8 && h > 8 ? 2 : 1;
    fill_rect(canvas, x + 1 + ring, y + 1 + ring, w - 2 - 2 * ring, h - 2 - 2 * ring, keyed ? Rgb{0, 0, 0} : fill);
    const bool light = fill.r + fill.g * 2 + fill.b > 500;   // a colour the manifest gives, such as the flash's
    const Rgb ink = keyed ? outline : light ? Rgb{24, 24, 24} : Rgb{235, 235, 235};
    if (place == NAME_NONE)
        return;
    if (place != NAME_LARGE) {
        // One line of 5x7 glyphs, as much of the name as the cell holds.
        const int left = x + 2 + ring, right = x + w - 1 - ring, top = y + 2 + ring, bottom = y + h - 1 - ring;
        const std::string text = name.substr(0, size_t(std::max(0, (right - left) / 6)));
        const int width = int(text.size()) * 6 - 1;
        const bool at_right = place == NAME_TOP_RIGHT || place == NAME_BOTTOM_RIGHT;
        const bool at_bottom = place == NAME_BOTTOM_LEFT || place == NAME_BOTTOM_RIGHT;
        draw_text(canvas, at_right ? right - 1 - width : left, at_bottom ? bottom - 1 - 7 : top, text, 1, ink, right,
                  bottom);
        return;
    }
    const int scale = std::max(1, std::min(w, h) / 100);
    const int per_line = std::max(1, (w - 4 - 2 * ring) / (6 * scale));
    std::vector<std::string> lines;
    for (size_t at = 0; at < name.size(); at += size_t(per_line))
        lines.push_back(name.substr(at, size_t(per_line)));
    if (!label.empty())
        lines.push_back(label);
    for (size_t i = 0; i < lines.size(); ++i)
        draw_text(canvas, x + 2 + ring, y + 2 + ring + int(i) * 8 * scale, lines[i], scale, ink, x + w - 1 - ring,
                  y + h - 1 - ring);
}

static void put16(std::vector<uint8_t>* out, uint32_t v)
{
    out->push_back(uint8_t(v));
    out->push_back(uint8_t(v >> 8));
}

static void put32(std::vector<uint8_t>* out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

static void write_file(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        fail("cannot write " + path.string());
    std::fclose(file);
}

static void write_bmp(const fs::path& path, const Canvas& canvas, int bpp)
{
    // The few colours of a placeholder make up an 8-bit palette.
    std::vector<Rgb> palette;
    std::vector<uint8_t> indices;
    if (bpp == 8) {
        palette.push_back(Rgb{0, 0, 0});
        for (const Rgb& p : canvas.pixels) {
            size_t i = 0;
            while (i < palette.size() && (palette[i].r != p.r || palette[i].g != p.g || palette[i].b != p.b))
                ++i;
            if (i == palette.size()) {
                if (palette.size() == 256)
                    fail("too many colours for 8 bits: " + path.string());
                palette.push_back(p);
            }
            indices.push_back(uint8_t(i));
        }
    }
    const uint32_t image_size = uint32_t(canvas.width) * uint32_t(canvas.height) * uint32_t(bpp / 8);
    const uint32_t offset = 54 + (bpp == 8 ? 1024 : 0);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(&out, offset + image_size);
    put32(&out, 0);
    put32(&out, offset);
    put32(&out, 40);
    put32(&out, uint32_t(canvas.width));
    put32(&out, uint32_t(canvas.height));
    put16(&out, 1);
    put16(&out, uint32_t(bpp));
    put32(&out, 0);
    put32(&out, image_size);
    put32(&out, 2835);
    put32(&out, 2835);
    put32(&out, bpp == 8 ? uint32_t(palette.size()) : 0);
    put32(&out, 0);
    if (bpp == 8) {
        for (int i = 0; i < 256; ++i) {
            const Rgb p = i < int(palette.size()) ? palette[size_t(i)] : Rgb{0, 0, 0};
            out.push_back(uint8_t(p.b));
            out.push_back(uint8_t(p.g));
            out.push_back(uint8_t(p.r));
            out.push_back(0);
        }
    }
    for (int row = canvas.height - 1; row >= 0; --row) {
        for (int col = 0; col < canvas.width; ++col) {
            const size_t at = size_t(row) * canvas.width + col;
            const Rgb& p = canvas.pixels[at];
            if (bpp == 8) {
                out.push_back(indices[at]);
            } else if (bpp == 16) {
                put16(&out, uint32_t((p.r >> 3) << 11 | (p.g >> 2) << 5 | (p.b >> 3)));
            } else {
                out.push_back(uint8_t(p.b));
                out.push_back(uint8_t(p.g));
                out.push_back(uint8_t(p.r));
            }
        }
    }
    write_file(path, out);
}

static void make_picture(const fs::path& out, const std::string& path, int width, int height, int bpp,
                         const std::string& cell, const std::string& colour, NamePlace place)
{
    Canvas canvas{width, height, std::vector<Rgb>(size_t(width) * size_t(height), Rgb{0, 0, 0})};
    const std::string name = short_name(path);
    const bool keyed = colour == "key";
    Rgb fill = name_fill(name);
    if (colour != "-" && !keyed) {
        const unsigned long value = std::strtoul(colour.c_str(), nullptr, 16);
        fill = Rgb{int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)};
    }
    const Rgb outline = name_bright(name);
    const bool black = colour == "000000";
    if (!black && cell == "-") {
        draw_cell(&canvas, 0, 0, width, height, fill, outline, keyed, place, name, "");
    } else if (!black) {
        int cw = 0, ch = 0;
        if (std::sscanf(cell.c_str(), "%dx%d", &cw, &ch) != 2 || cw <= 0 || ch <= 0)
            fail("bad cell size '" + cell + "' for " + path);
        // Cell (c, r) starts at (c*(cw+1)+1, r*(ch+1)+1); the gutters stay black.
        for (int r = 0; r * (ch + 1) + 1 + ch <= height; ++r)
            for (int c = 0; c * (cw + 1) + 1 + cw <= width; ++c)
                draw_cell(&canvas, c * (cw + 1) + 1, r * (ch + 1) + 1, cw, ch, fill, outline, keyed, place, name,
                          std::to_string(c) + "," + std::to_string(r));
    }
    write_bmp(out / relative_path(path), canvas, bpp);
}

// A tone, a noise burst or a few seconds of a plain tune; deterministic.
static void make_sound(const fs::path& out, const std::string& path, double seconds, int bits,
                       const std::string& kind)
{
    const int count = std::max(1, int(seconds * sample_rate));
    std::vector<double> samples(static_cast<size_t>(count), 0.0);
    const uint32_t h = name_hash(short_name(path));
    uint32_t noise = h | 1;
    static const double tune[] = {261.63, 329.63, 392.00, 523.25, 392.00, 329.63, 293.66, 349.23};
    const double tone = 220.0 + (h % 440);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / sample_rate;
        double v;
        if (kind == "noise") {
            noise = noise * 1664525u + 1013904223u;
            v = (double(noise >> 8) / double(1 << 24)) * 2.0 - 1.0;
            v *= 1.0 - double(i) / count;
        } else if (kind == "music") {
            const int note = int(t * 4) % 8;
            const double in_note = std::fmod(t * 4, 1.0);
            v = std::sin(2 * pi * tune[note] * t) * (1.0 - in_note * 0.7);
        } else {
            v = std::sin(2 * pi * tone * t);
        }
        // Short fades keep the ends from clicking.
        const double edge = std::min(1.0, std::min(i, count - 1 - i) / (0.01 * sample_rate));
        samples[size_t(i)] = v * 0.5 * edge;
    }
    const uint32_t data_size = uint32_t(count) * uint32_t(bits / 8);
    std::vector<uint8_t> bytes;
    auto tag = [&](const char* four) { bytes.insert(bytes.end(), four, four + 4); };
    tag("RIFF");
    put32(&bytes, 4 + 8 + 18 + 8 + data_size);
    tag("WAVE");
    // The game reads 18 bytes of the format chunk, so it carries the extra size word.
    tag("fmt ");
    put32(&bytes, 18);
    put16(&bytes, 1);
    put16(&bytes, 1);
    put32(&bytes, sample_rate);
    put32(&bytes, uint32_t(sample_rate * bits / 8));
    put16(&bytes, uint32_t(bits / 8));
    put16(&bytes, uint32_t(bits));
    put16(&bytes, 0);
    tag("data");
    put32(&bytes, data_size);
    for (double s : samples) {
        if (bits == 8)
            bytes.push_back(uint8_t(128 + int(s * 127)));
        else
            put16(&bytes, uint32_t(uint16_t(int16_t(s * 32767))));
    }
    write_file(out / relative_path(path), bytes);
}

int main(int argc, char** argv)
{
    if (argc != 3)
        fail("usage: make_placeholder_data MANIFEST OUT_FOLDER");
    std::ifstream manifest(argv[1]);
    if (!manifest)
        fail(std::string("cannot read ") + argv[1]);
    const fs::path out = argv[2];
    std::string line;
    int number = 0, written = 0;
    while (std::getline(manifest, line)) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        const std::string where = std::string(argv[1]) + ":" + std::to_string(number) + ": ";
        if ((fields.size() == 7 || fields.size() == 8) && fields[1] == "bmp") {
            const int width = std::atoi(fields[2].c_str()), height = std::atoi(fields[3].c_str());
            const int bpp = std::atoi(fields[4].c_str());
            if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || (bpp != 8 && bpp != 16 && bpp != 24))
                fail(where + "bad picture size or depth");
            const std::string& colour = fields[6];
            if (colour != "-" && colour != "key" &&
                (colour.size() != 6 || colour.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos))
                fail(where + "bad colour '" + colour + "': RRGGBB, - or key");
            NamePlace place = NAME_LARGE;
            if (fields.size() == 8) {
                const NamePlaceWord* found = nullptr;
                for (const NamePlaceWord& word : name_place_words)
                    if (fields[7] == word.word)
                        found = &word;
                if (!found)
                    fail(where + "bad name place '" + fields[7] +
                         "': top-left, top-right, bottom-left, bottom-right or none");
                place = found->place;
            }
            make_picture(out, fields[0], width, height, bpp, fields[5], fields[6], place);
        } else if (fields.size() == 5 && fields[1] == "wav") {
            const double seconds = std::atof(fields[2].c_str());
            const int bits = std::atoi(fields[3].c_str());
            if (!(seconds > 0 && seconds <= 60) || (bits != 8 && bits != 16) ||
                (fields[4] != "tone" && fields[4] != "noise" && fields[4] != "music"))
                fail(where + "bad sound length, depth or kind");
            make_sound(out, fields[0], seconds, bits, fields[4]);
        } else {
            fail(where + "expected PATH bmp W H BPP CELL COLOUR [NAME] or PATH wav SECONDS BITS SOUND");
        }
        ++written;
    }
    std::printf("make_placeholder_data: %d files in %s\n", written, out.string().c_str());
    return 0;
}
