/*
 * Plays out, one frame per call, the inn's save point, a night at the inn and the ship's
 * departure. The save point places and pulses the save icon, redraws the hero over the inn's cover
 * while he stands in front of it, and, once the save menu asks for a restore, leaves the city for
 * the scene, room and position in the save record. The night walks the hero down and then left,
 * shows a sleep panel for five seconds measured by inn_sleep_timer, then wakes him at a fixed spot
 * with full HP and MP. The departure fades the music, walks the hero aboard, then moves ship,
 * captain, cover and hero up and right together until the ship is above y -400, and leaves for the
 * master's story.
 */
#include "scenes/towns/city_inn_dock.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "scenes/save_icon.h"
#include "scenes/towns/city_npcs.h"
#include "scenes/towns/city_pool.h"
#include "scenes/towns/city_rooms.h"
#include "scenes/towns/city_scene.h"
#include "ui/menu_common.h"
#include "ui/panels.h"

namespace {

// The save point.
constexpr float save_icon_x = 306.0f;
constexpr float save_icon_y = 146.0f;
constexpr float save_hook_value = 30.0f;
constexpr int32_t save_hook_number = 60;

// Where the hero stands in front of the inn's cover: x range, y range.
struct HeroZone {
    float x_min, x_max, y_min, y_max;
};
// The second zone's lowest y is far below any screen value, so it covers everything above y 90. A
// hero at (85, 100) is in the first zone; at (85, 50) he is in neither, since the second starts at
// x 90.
constexpr HeroZone hero_over_cover[] = {
    {82, 340, 70, 182},
    {90, 340, -1.0e9f, 90},
};

// The night.
constexpr float inn_walk_down_until_y = 354.0f;
constexpr float inn_walk_left_until_x = 300.0f;
constexpr float inn_walk_down_step = 4.5f;
constexpr float inn_walk_left_step = 5.5f;
constexpr int32_t inn_sleep_ms = 5000;
constexpr float inn_wake_x = 161.0f;
constexpr float inn_wake_y = 106.0f;
constexpr char inn_sleep_title[] = "Sleeping (HP and MP restored to max!) ";

// The ship.
constexpr int32_t music_fade_step = 5;
constexpr float aboard_from_x = 313.0f;
constexpr float aboard_step = 3.5f;
constexpr float aboard_lowest_y = 60.0f;
constexpr float sail_step = 1.5f;
constexpr float sailed_y = -400.0f;
constexpr int ship_row = 0;
constexpr int hero_frame_aboard = 0;

Sprite* hero_field()
{
    return hero_state.field_sprite;
}

void hero_row(int row)
{
    Sprite* hero = hero_field();
    // The row is set only when it changes; sprite_animate runs every frame either way.
    if (hero->animation != row)
        sprite_set_animation(hero, row);
    sprite_animate(hero);
}

void hero_over_cover_draw()
{
    Sprite* hero = hero_field();
    for (const HeroZone& zone : hero_over_cover) {
        if (zone.x_min <= hero->x && hero->x <= zone.x_max && zone.y_min <= hero->y && hero->y <= zone.y_max) {
            sprite_draw(hero, back_surface);
            return;
        }
    }
}

// The return point: the city left for the place the save record names.
void return_point_leave()
{
    HeroState* hero = &hero_state;
    city_leave(hero->saved_scene, hero->saved_room);
    // The position is written after city_leave, taken from the same save record.
    hero_field()->x = hero->saved_position[0];
    hero_field()->y = hero->saved_position[1];
    // The request is cleared so the restore happens once, and the arrival value is set for the
    // scene being entered.
    save_icon_sprite.game_ints[SAVE_ICON_INT_RESTORE_REQUEST] = 0;
    save_icon_sprite.game_floats[SAVE_ICON_FLOAT_RESTORE_ARRIVAL] = 1.0f;
}

} // namespace

bool city_save_point()
{
    Sprite* icon = &save_icon_sprite;
    icon->x = save_icon_x;
    icon->y = save_icon_y;
    save_icon_pulse();
    // Until the city's title card is gone, the icon is not drawn and the save hook is not run,
    // though the hero is still redrawn over the cover.
    const bool card_gone = city_title_card_counter == CITY_TITLE_CARD_GONE;
    if (card_gone)
        save_icon_draw();
    hero_over_cover_draw();
    if (!save_icon_hero_near())
        return false;
    save_icon_menus_close();
    if (card_gone)
        save_load_hook(save_hook_value, save_hook_number);
    if (icon->game_ints[SAVE_ICON_INT_RESTORE_REQUEST] != 1)
        return false;
    return_point_leave();
    return true;
}

void city_inn_night()
{
    Sprite* hero = hero_field();
    // One branch per frame: down until y passes 354, then left until x is 300 or less. From y 350,
    // one 4.5 step reaches 354.5, and the walk left starts on the next frame.
    if (hero->y <= inn_walk_down_until_y) {
        hero_row(HERO_ROW_WALK_DOWN);
        hero->y += inn_walk_down_step;
    } else if (hero->x > inn_walk_left_until_x) {
        hero_row(HERO_ROW_WALK_LEFT);
        hero->x -= inn_walk_left_step;
    }
    // The black screen and sleep begin only once the hero is at or left of x 300.
    if (hero->x > inn_walk_left_until_x)
        return;

    bitmap_draw_to_back(&city_black_image, 0);
    const int32_t now = int32_t(host_clock_ms());
    // The start is stamped on the first sleeping frame only. For example, with a start at 1000 ms
    // the hero wakes on the first frame at 6000 ms or later.
    if (!inn_sleep_timer.running) {
        inn_sleep_timer.start = now;
        inn_sleep_timer.running = 1;
    }
    inn_sleep_timer.latest = now;
    panel_message(empty_text, inn_sleep_title, empty_text, &dialogue_box_image);
    if (inn_sleep_timer.latest - inn_sleep_timer.start < inn_sleep_ms)
        return;

    // Zeroing the timer lets the next night start fresh; clearing npc_menu_action ends the night.
    inn_sleep_timer = InnSleepTimer{};
    hero_state.npc_menu_action = 0;
    hero->x = inn_wake_x;
    hero->y = inn_wake_y;
    hero_state.hp = hero_state.hp_max;
    hero_state.mp = hero_state.mp_max;
    sound_play(snd_city_heal, 0);
}

bool city_ship_departure()
{
    // Each frame the volume is set and then lowered by 5, so the value set is always the one
    // before the drop. Once it is 0 or below, nothing more is set.
    if (city_music_volume > 0) {
        sound_set_volume(snd_city_music, city_music_volume);
        city_music_volume -= music_fade_step;
    }

    Sprite* hero = hero_field();
    // The hero walks left by 3.5 and, while below y 60, up by 3.5, until x drops under 313. Then
    // ship_departing is set and the door sound starts, once.
    if (hero->x >= aboard_from_x && ship_departing == 0) {
        hero_row(HERO_ROW_WALK_LEFT);
        hero->x -= aboard_step;
        if (hero->y > aboard_lowest_y)
            hero->y -= aboard_step;
    } else if (ship_departing != 1) {
        ship_departing = 1;
        city_sound_start(snd_city_door, 0);
    }

    Sprite* ship = city_pool(CITY_POOL_SHIP);
    // While sailing, all four sprites move 1.5 right and 1.5 up per frame. A ship starting at y 0
    // would need 267 frames to pass y -400.
    if (ship->y >= sailed_y && ship_departing == 1) {
        city_sound_start(snd_city_sea, SOUND_PLAY_LOOPING);
        if (ship->animation != ship_row)
            sprite_set_animation(ship, ship_row);
        // The hero is held on one frame while aboard.
        hero->current_frame = hero_frame_aboard;
        sprite_animate(ship);
        Sprite* aboard[] = {city_pool(CITY_POOL_CAPTAIN), ship, city_pool(CITY_POOL_SHIP_COVER), hero};
        for (Sprite* sprite : aboard) {
            sprite->x += sail_step;
            sprite->y -= sail_step;
        }
        return false;
    }
    // Taken on the first frame after the ship has passed y -400.
    if (ship->y < sailed_y && ship_departing == 1) {
        city_leave(SCENE_STORY_MASTER, 0);
        return true;
    }
    return false;
}
