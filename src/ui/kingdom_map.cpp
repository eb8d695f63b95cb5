/*
 * Shows the kingdom map while the hero's map_open is 1. The first such frame loads the map, its
 * text layer, the marker and a black backdrop. Each frame then draws them as backdrop, map,
 * pulsing marker and text layer, and the arrow keys scroll all three sprites together. map_loaded
 * tells whether the pictures exist. Each way out (S, close, open, release) frees them, so the next
 * frame with map_open set loads them again and puts the map back at its start.
 */
#include "ui/kingdom_map.h"

#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "ui/menu_common.h"

Sprite map_sprite;
Sprite map_text_sprite;
Sprite map_marker_sprite;
BitmapImage map_backdrop;
// Set to 1 by load_pictures and to 0 by free_pictures; kingdom_map_view loads only while it is 0.
int32_t map_loaded;
float marker_width;
float marker_height;
float marker_shrinking;

// Where the map starts, and how far it scrolls.
static const float map_start_x = 0.0f;
static const float map_start_y = -170.5f;
// Both limits apply to the map's top-left corner: x stays between map_min_x and 0 and y between
// map_min_y and 0, which keep_in_bounds enforces after each frame's scroll.
static const float map_min_x = -379.0f;
static const float map_min_y = -289.0f;
static const float scroll_step = 5.5f;
static const float pulse_step = 1.5f;

// The marker's top-left corner for each area while the map is at its start.
struct MarkerPlace {
    int32_t scene;
    float x, y;
};

// load_pictures looks this table up by its scene; a scene not listed gets no marker place here.
static const MarkerPlace marker_places[] = {
    {2, 231.0f, 214.5f},    // village
    {3, 220.0f, 187.0f},    // first dungeon
    {4, 220.0f, 187.0f},    // mountain
    {5, 258.5f, 203.5f},    // north forest
    {7, 258.5f, 203.5f},    // second dungeon
    {9, 248.5f, 244.0f},    // south forest
    {10, 248.5f, 284.0f},   // city
};

static const MenuLine map_hints[] = {
    {0, 445, "Left/Right,Up/Down : Scroll Map"},
    {0, 460, "s : Close Map"},
};

static void free_pictures()
{
    sprite_destroy(&map_sprite);
    sprite_destroy(&map_text_sprite);
    sprite_destroy(&map_marker_sprite);
    bitmap_destroy(&map_backdrop);
    map_loaded = 0;
}

static void load_pictures(int32_t scene)
{
    build_cell(&map_sprite, "./jiran_map.bmp", 1024, 768, 0, 0);
    build_cell(&map_text_sprite, "./maptext.bmp", 1024, 768, 0, 0);
    build_cell(&map_marker_sprite, "./Skelsp0.bmp", 56, 72, 0, 0);
    build_bitmap(&map_backdrop, "black.bmp", 640, 480);
    // The marker is drawn 30 pixels smaller than its cell each way, 26x42 for a 56x72 cell. pulse
    // changes both sides by the same step, so the height stays 16 more than the width.
    marker_width = float(map_marker_sprite.width - 30);
    marker_height = float(map_marker_sprite.height - 30);
    map_loaded = 1;
    // A scene outside 0 to 10 returns before the map or the marker is placed.
    if (scene < 0 || scene > 10)
        return;
    map_sprite.x = map_text_sprite.x = map_start_x;
    map_sprite.y = map_text_sprite.y = map_start_y;
    for (const MarkerPlace& place : marker_places)
        if (place.scene == scene) {
            map_marker_sprite.x = place.x;
            map_marker_sprite.y = place.y;
        }
}

static void pulse()
{
    // Example from a width of 26: it grows 1.5 a frame and reaches 41 after ten frames, which
    // turns the pulse. It then shrinks to 9.5 after 21 more frames and turns back.
    const bool growing = marker_shrinking == 0.0f;
    const float step = growing ? pulse_step : -pulse_step;
    marker_width += step;
    marker_height += step;
    if (growing && marker_width >= 40.0f)
        marker_shrinking = 1.0f;
    else if (!growing && marker_width <= 10.0f)
        marker_shrinking = 0.0f;
}

// Moves the map, its text layer and the marker together.
static void scroll(float dx, float dy)
{
    map_sprite.x += dx;
    map_text_sprite.x += dx;
    map_marker_sprite.x += dx;
    map_sprite.y += dy;
    map_text_sprite.y += dy;
    map_marker_sprite.y += dy;
}

// A step that overshot a limit is taken back for the map and its text layer;
// the marker is moved back the same amount so it keeps its place on the map.
static void keep_in_bounds()
{
    // Example on x: from 0, Right is taken while x > -379, so the 69th step lands at -379.5 and dx
    // = 0.5 puts it at -379. On y, the 22nd Down from -170.5 reaches -291.5 and dy = 2.5 gives
    // -289.
    float dx = 0.0f, dy = 0.0f;
    if (map_sprite.x < map_min_x)
        dx = map_min_x - map_sprite.x;
    else if (map_sprite.x > 0.0f)
        dx = -map_sprite.x;
    if (map_sprite.y < map_min_y)
        dy = map_min_y - map_sprite.y;
    else if (map_sprite.y > 0.0f)
        dy = -map_sprite.y;
    if (dx != 0.0f || dy != 0.0f)
        scroll(dx, dy);
}

void kingdom_map_open(HeroState* hero)
{
    // Freeing here makes the next view frame call load_pictures, which puts the map and marker
    // back at their start places.
    hero->map_open = 1;
    if (map_loaded)
        free_pictures();
}

void kingdom_map_close(HeroState* hero)
{
    hero->map_open = 0;
    if (map_loaded)
        free_pictures();
}

void kingdom_map_release()
{
    if (map_loaded)
        free_pictures();
}

void kingdom_map_reset(HeroState* hero)
{
    kingdom_map_close(hero);
    marker_shrinking = 0.0f;
}

void kingdom_map_view(HeroState* hero, int32_t scene)
{
    if (hero->map_open != 1)
        return;
    if (!map_loaded)
        load_pictures(scene);

    // Everything is drawn before the keys are read, so a scroll shows only on the next frame.
    bitmap_draw_to_back(&map_backdrop, 0);
    sprite_draw(&map_sprite, back_surface);
    pulse();
    sprite_draw_scaled(&map_marker_sprite, int(marker_width), int(marker_height), back_surface);
    sprite_draw(&map_text_sprite, back_surface);

    // Each arrow moves only while the map is short of that side's limit; the fixed step can
    // overshoot it, and keep_in_bounds takes the overshoot back.
    if (key_down(DIK_RIGHT) && map_sprite.x > map_min_x)
        scroll(-scroll_step, 0.0f);
    if (key_down(DIK_LEFT) && map_sprite.x < 0.0f)
        scroll(scroll_step, 0.0f);
    if (key_down(DIK_UP) && map_sprite.y < 0.0f)
        scroll(0.0f, scroll_step);
    if (key_down(DIK_DOWN) && map_sprite.y > map_min_y)
        scroll(0.0f, -scroll_step);

    // Closing returns before keep_in_bounds and the hints, because the pictures are already freed
    // by then.
    if (key_take(DIK_S)) {
        kingdom_map_close(hero);
        return;
    }
    keep_in_bounds();
    menu_lines(map_hints, 2, TEXT_YELLOW);
}
