// Sprites: the game's drawable objects. A Sprite has a position, a size, up to
// sixty-four frames (each its own surface with a colour key), up to twenty
// animation rows, a depth key for the draw lists, four blit-effect switches
// and thirty-two words that scenes, menus and battles use as they please.
#pragma once

#include <cstdint>

struct Surface;
struct BitmapFile;

constexpr uint32_t SPRITE_STATIC = 0x01;          // animation keeps frame 0
constexpr uint32_t SPRITE_CYCLE = 0x02;           // steps through every frame and wraps
constexpr uint32_t SPRITE_SEQUENCE = 0x04;        // steps through the selected row
constexpr uint32_t SPRITE_PLAY_ONCE = 0x08;       // with SPRITE_SEQUENCE: hold the row's end
constexpr uint32_t SPRITE_VISIBLE = 0x10;         // drawn
constexpr uint32_t SPRITE_LARGE = 0x40;           // accepted and kept; no effect
constexpr uint32_t SPRITE_FRAMES_LOADED = 0x80;   // a frame has been cut into it

constexpr int SPRITE_MAX_FRAMES = 64;
constexpr int SPRITE_MAX_ROWS = 20;
constexpr int SPRITE_ROW_END = -1;                // ends every animation row

struct Sprite {
    int32_t state;               // 1 once made
    int32_t sequence_done;       // a play-once row has reached its end
    uint32_t attributes;
    float x, y;                  // top-left corner on the screen
    float vx, vy;                // a velocity; stored, never applied here
    int32_t width, height;       // size of every frame
    int32_t extra_width;         // added to width when the frames are made
    int32_t bpp;
    int32_t spare[4];
    int32_t game_ints[16];       // free for the game
    float game_floats[16];       // free for the game
    int32_t current_frame;       // the frame drawn
    int32_t frame_count;
    int32_t animation;           // the selected row
    int32_t tick;                // calls counted since the last step
    int32_t position;            // element of the selected row
    int32_t ticks_per_step;
    int32_t* rows[SPRITE_MAX_ROWS];
    float depth_key;             // sort key of the draw lists
    // The draw lists draw it with sprite_draw_fx: mirrored top to bottom,
    // unless one of the switches below picks its own effect (a city person
    // faces the other way with mirror_left_right set too).
    uint8_t effect_on;
    uint8_t rotate_90;
    uint8_t rotate_270;
    uint8_t mirror_left_right;
    Surface* frames[SPRITE_MAX_FRAMES];
};

// The shared timer of sprite_animate_timed: one period for every Sprite.
extern uint8_t anim_timer_started;
extern float anim_timer_start;
extern float anim_timer_now;

int sprite_create(Sprite* sprite, int x, int y, int width, int height, int frame_count,
                  uint32_t attributes, uint32_t caps, uint32_t colour_key, int bpp);
int sprite_destroy(Sprite* sprite);
int sprite_load_frame(Sprite* sprite, BitmapFile* file, int frame, int column, int row, int absolute);
int sprite_load_animation(Sprite* sprite, int row, int count, const int* frames);
int sprite_animate(Sprite* sprite);
void sprite_animate_timed(Sprite* sprite, float milliseconds);
int sprite_draw(Sprite* sprite, Surface* target);
int sprite_draw_checked(Sprite* sprite, Surface* target);
int sprite_draw_scaled(Sprite* sprite, int width, int height, Surface* target);
// Moves the Sprite to (x, y) and draws it into the back buffer, as it is or stretched.
void sprite_draw_at(Sprite* sprite, float x, float y);
void sprite_draw_scaled_at(Sprite* sprite, float x, float y, int width, int height);
void sprite_draw_fx(Sprite* sprite, Surface* target);
int sprite_set_position(Sprite* sprite, int x, int y);
int sprite_set_velocity(Sprite* sprite, int vx, int vy);
int sprite_set_anim_speed(Sprite* sprite, int ticks);
int sprite_set_animation(Sprite* sprite, int row);
int sprite_hide(Sprite* sprite);
int sprite_show(Sprite* sprite);
// Frame surfaces and row lists made by Sprites and not yet released; shutdown
// and scene exits can be checked against it.
int sprite_live_blocks();

// Whether the Sprite is drawn.
inline bool sprite_visible(const Sprite* sprite) { return (sprite->attributes & SPRITE_VISIBLE) != 0; }
