// One line of text onto a 5.6.5 pixel block, in a small sans-serif font.
// Lines are rendered once into a coverage mask and kept, since the game draws
// the same captions every frame.
#include "host/host.h"
#include "host/host_internal.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>
#include <vector>

// The font is looked for in these places, first match wins.
static const char* const font_paths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};
static const int font_size = 12;   // about 13 px from ascender to descender: lines 15 px apart fit
// Once this many lines are kept, the whole cache is emptied before the next new line is added, so
// it never holds more than 1024 masks.
static const size_t cache_limit = 1024;

// A line that fails to render is kept as a 0 x 0 mask with no coverage, so it is not rendered
// again and draws nothing.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;   // 0 to 255 per pixel, row by row
};

static TTF_Font* font;
static bool font_tried;
static std::unordered_map<std::string, TextMask> mask_cache;

// Loading is tried only once: after a failure, font_tried makes every later call answer false at
// once, until host_text_shutdown resets it.
static bool text_font_ready()
{
    if (font)
        return true;
    if (font_tried)
        return false;
    font_tried = true;
    if (!TTF_WasInit() && TTF_Init() != 0)
        return false;
    for (const char* path : font_paths) {
        font = TTF_OpenFont(path, font_size);
        if (font)
            return true;
    }
    return false;
}

static const TextMask* text_mask(const char* text)
{
    auto cached = mask_cache.find(text);
    if (cached != mask_cache.end())
        return &cached->second;
    // Clearing frees every mask handed out earlier, so a pointer from this function is good only
    // until the next call.
    if (mask_cache.size() >= cache_limit)
        mask_cache.clear();

    TextMask mask;
    // Rendered in white and tinted when drawn, so one mask serves every colour and the cache needs
    // only the text as its key.
    SDL_Surface* rendered = TTF_RenderText_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (rendered) {
        // In ARGB8888 the alpha sits in the top byte of each 32-bit pixel, whatever format TTF
        // produced; rows are stepped by pitch since they may be padded.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (argb) {
            mask.width = argb->w;
            mask.height = argb->h;
            mask.coverage.resize(size_t(argb->w) * size_t(argb->h));
            SDL_LockSurface(argb);
            for (int row = 0; row < argb->h; ++row) {
                const uint32_t* src = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(argb->pixels) + row * argb->pitch);
                for (int col = 0; col < argb->w; ++col)
                    mask.coverage[size_t(row) * size_t(argb->w) + size_t(col)] = uint8_t(src[col] >> 24);
            }
            SDL_UnlockSurface(argb);
            SDL_FreeSurface(argb);
        }
    }
    return &mask_cache.emplace(text, std::move(mask)).first->second;
}

// Mixes each 5.6.5 channel toward the colour by alpha/255. White under black at alpha 128 gives
// red 31 + (0-31)*128/255 = 31-15 = 16.
static uint16_t blend_565(uint16_t under, int r, int g, int b, int alpha)
{
    int ur = (under >> 11) & 31, ug = (under >> 5) & 63, ub = under & 31;
    int tr = r >> 3, tg = g >> 2, tb = b >> 3;
    ur += (tr - ur) * alpha / 255;
    ug += (tg - ug) * alpha / 255;
    ub += (tb - ub) * alpha / 255;
    return uint16_t((ur << 11) | (ug << 5) | ub);
}

int host_text(uint16_t* pixels, int pitch, int width, int height, int x, int y,
              const char* text, uint32_t colour)
{
    if (!pixels || !text || pitch <= 0)
        return 0;
    if (!text_font_ready())
        return 0;
    if (!*text)
        return 1;
    const TextMask* mask = text_mask(text);
    // 0x00BBGGRR: red is the low byte.
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    for (int row = 0; row < mask->height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height)
            continue;
        uint16_t* dst = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(pixels) + ptrdiff_t(ty) * pitch);
        const uint8_t* cover = &mask->coverage[size_t(row) * size_t(mask->width)];
        for (int col = 0; col < mask->width; ++col) {
            const int tx = x + col;
            // Pixels outside the block and pixels of zero coverage are left untouched.
            if (tx < 0 || tx >= width || cover[col] == 0)
                continue;
            dst[tx] = blend_565(dst[tx], r, g, b, cover[col]);
        }
    }
    return 1;
}

// The cache goes before the font, and font_tried is reset, so the next host_text loads the font
// again.
void host_text_shutdown()
{
    mask_cache.clear();
    if (font)
        TTF_CloseFont(font);
    font = nullptr;
    font_tried = false;
    if (TTF_WasInit())
        TTF_Quit();
}
