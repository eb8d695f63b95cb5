/*
 * Builds and runs the south forest's events other than its monsters: a plant bed and four flowers
 * laid out in the room Sprite pool, the purple-leaf pick menu, and the spring's pulsing save icon.
 * forest_bed_make makes one plant and one flower Sprite, copies each over the slots after it and
 * places them, and the step functions then animate those slots each frame. The leaf prompt writes
 * the taken flag into hero_state.key_items. The spring functions share save_icon_sprite's game
 * ints and floats with the return road, which sets the arrival float that forest_spring_arrival
 * reads when room 5 is next set up.
 */
#include "scenes/south_forest/forest_events.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "scenes/save_icon.h"
#include "scenes/scene_shared.h"
#include "scenes/south_forest/forest_room_data.h"
#include "scenes/south_forest/forest_rooms.h"
#include "scenes/south_forest/forest_scene.h"
#include "ui/menu_common.h"

// ---------------------------------------------------------------------------
// The plant bed.

static const int first_plant = 7;
// Slots 7 to 40 hold 34 plants. plant_rows splits them into rows of 12, 12 and 10, and the flowers
// take slots 41 to 44.
static const int last_plant = 40;
static const int first_flower = 41;
static const int last_flower = 44;
static const float bed_x = 192.0f;
static const float plant_step_x = 20.0f;
static const float plant_step_y = 0.001f;   // no two plants share a depth key
static const float row_step_y = 10.0f;
// The depth key sits this far above a Sprite's y, so the hero sorts behind a plant or flower only
// while standing well above it.
static const float depth_above_foot = 25.0f;
static const int under_foot = 10;           // a plant stirs while the feet are this near its bottom edge

// The first slot of each row of plants, and one past the last.
static const int plant_rows[] = {7, 19, 31, 41};

static constexpr FrameCut plant_cuts[] = {
    {"./Particles/chestandstuff.bmp", 0, 5, 1},
    {nullptr, 1, 6, 3},
};
static constexpr FrameCut flower_cuts[] = {
    {"./Particles/chestandstuff.bmp", 0, 3, 1},
    {nullptr, 1, 4, 1},
};
static constexpr AnimRow two_frames[] = {
    {0, {0, 1, ROW_END}},
};
// Animation ticks handed to the recipe. Flowers use 80 against the plants' 8, so they change far
// less often.
static const int plant_ticks = 8;
static const int flower_ticks = 80;
static const float flower_x[] = {238.0f, 180.0f, 370.0f, 440.0f};

// A made Sprite and its whole copies in the slots after it.
static void bed_sprites_make(int first, int last, const FrameCut (&cuts)[2], int ticks)
{
    // Only `first` is made through the pool. The slots after it are whole-record assignments of
    // it, so they carry the same frames, size and animation state and are never made on their own.
    Sprite* made = forest_pool_make(first);
    build_from_recipe({made, 44, 44, 2, SEQUENCE_SPRITE, BUILD_TABLE(cuts), BUILD_TABLE(two_frames), ticks, 0});
    for (int slot = first + 1; slot <= last; ++slot)
        room_sprite_pool[slot] = *made;
}

void forest_bed_make(const PlantBed* bed)
{
    bed_sprites_make(first_plant, last_plant, plant_cuts, plant_ticks);
    bed_sprites_make(first_flower, last_flower, flower_cuts, flower_ticks);
    // There are four row starts, so there are three rows. Row 0 covers slots 7 to 18 at row_y, row
    // 1 covers 19 to 30 at row_y + 10, and row 2 covers 31 to 40 at row_y + 20.
    for (int row = 0; row + 1 < int(std::size(plant_rows)); ++row) {
        float x = bed_x;
        float y = bed->row_y + row_step_y * float(row);
        // Within a row x grows by 20 from 192, so slot 8 is at x 212 and slot 18 at x 412. y grows
        // by 0.001 so each depth key differs. For example, slot 8 has depth key row_y + 0.001 -
        // 25.
        for (int slot = plant_rows[row]; slot < plant_rows[row + 1]; ++slot) {
            Sprite* plant = &room_sprite_pool[slot];
            plant->x = x;
            plant->y = y;
            plant->depth_key = y - depth_above_foot;
            x += plant_step_x;
            y += plant_step_y;
        }
    }
    // Each flower takes its x from flower_x by its offset from slot 41, and all four flowers share
    // bed->flower_y.
    for (int slot = first_flower; slot <= last_flower; ++slot) {
        Sprite* flower = &room_sprite_pool[slot];
        flower->x = flower_x[slot - first_flower];
        flower->y = bed->flower_y;
        flower->depth_key = flower->y - depth_above_foot;
    }
}

void forest_plants_step()
{
    const Sprite* hero = hero_state.field_sprite;
    // The hero's feet are the bottom of the field Sprite, and the centre uses integer halving of
    // the width.
    const float feet = hero->y + float(hero->height);
    const float centre = hero->x + float(hero->width / 2);
    for (int slot = first_plant; slot <= last_plant; ++slot) {
        Sprite* plant = &room_sprite_pool[slot];
        const float bottom = plant->y + float(plant->height);
        // A plant stirs only while both tests hold: the feet are within 10 of its bottom edge and
        // the centre column lies inside its x span. For example, a plant at y 200 with height 44
        // has its bottom at 244, so it stirs for feet from 234 to 254.
        if (bottom - under_foot <= feet && feet <= bottom + under_foot && plant->x <= centre &&
            centre <= plant->x + float(plant->width))
            sprite_animate(plant);
    }
}

void forest_flowers_animate()
{
    // Unlike the plants, the flowers step every call, whatever the hero is doing.
    for (int slot = first_flower; slot <= last_flower; ++slot)
        sprite_animate(&room_sprite_pool[slot]);
}

// ---------------------------------------------------------------------------
// The purple leaf.

struct LeafZone {
    float x_min, x_max;
};

// Each zone is an x range, and in_leaf_zone also requires y between 168 and 240.
static constexpr LeafZone leaf_zones[] = {{159, 239}, {349, 430}};   // under the left and the right tree
static const float leaf_y_min = 168.0f;
static const float leaf_y_max = 240.0f;
static const float menu_side_x = 300.0f;       // at or left of this the menu stands on the right
static const int leaf_pick_wait_ms = 100;

// The menu's place: the box and its two lines.
struct LeafMenuPlace {
    float box_x;
    int text_x;
};

static constexpr LeafMenuPlace menu_right = {300.0f, 330};
static constexpr LeafMenuPlace menu_left = {0.0f, 30};
static const int menu_title_y = 35;
static const int menu_line_y = 50;

static bool in_leaf_zone(const Sprite* hero)
{
    // Both y bounds are inclusive, so a hero at exactly 168 or 240 is still inside a zone.
    if (hero->y < leaf_y_min || hero->y > leaf_y_max)
        return false;
    for (const LeafZone& zone : leaf_zones)
        if (zone.x_min <= hero->x && hero->x <= zone.x_max)
            return true;
    return false;
}

static void star_sound()
{
    const int32_t star = hero_state.battle_sounds[BATTLE_SOUND_STAR];
    // The star sound is played only when it is not already playing, so it does not restart an
    // earlier play.
    if (!sound_is_playing(star))
        sound_play(star, 0);
}

void forest_leaf_prompt()
{
    const Sprite* hero = hero_state.field_sprite;
    int32_t& leaf = hero_state.key_items[KEY_PURPLE_LEAF_TAKEN];
    // Any value of 1 or more means the leaf is taken, and the menu never shows again.
    if (!in_leaf_zone(hero) || leaf >= 1)
        return;
    // A hero at x 300 or less gets the box at x 300 with text at 330. A hero further right gets
    // the box at 0 with text at 30, so the menu stands on the other side from him.
    const LeafMenuPlace& place = hero->x <= menu_side_x ? menu_right : menu_left;
    menu_box_sprite.x = place.box_x;
    menu_box_sprite.y = 0.0f;
    sprite_draw(&menu_box_sprite, back_surface);
    menu_text(place.text_x, menu_title_y, TEXT_YELLOW, "ACTION");
    menu_text(place.text_x, menu_line_y, TEXT_GREEN, "1. Pick Purple Leaf");
    // The box Sprite is shared, so it is put back at (0, 0) once drawn.
    menu_box_sprite.x = 0.0f;
    menu_box_sprite.y = 0.0f;
    if (hold_key_take(DIK_1)) {
        leaf = 1;
        star_sound();
        // The wait follows the sound and blocks the frame for 100 ms.
        clock_wait(leaf_pick_wait_ms);
    }
}

// ---------------------------------------------------------------------------
// The spring: the shared save icon, pulsing.

static const float spring_x = 200.0f;
static const float spring_y = 180.0f;
static const float hook_value = 250.0f;
static const int32_t hook_number = 280;

void forest_spring_arrival()
{
    float& arrival = save_icon_sprite.game_floats[SAVE_ICON_FLOAT_RESTORE_ARRIVAL];
    // Only the exact value 1.0, which spring_return_road sets, moves the hero. Clearing it
    // afterwards keeps later set-ups from moving him again.
    if (arrival != 1.0f)
        return;
    hero_state.field_sprite->x = hero_state.saved_position[0];
    hero_state.field_sprite->y = hero_state.saved_position[1];
    arrival = 0.0f;
}

void forest_spring_pulse()
{
    // The pulse advances every call, but the icon is only drawn once the title card has finished.
    save_icon_pulse();
    save_icon_sprite.x = spring_x;
    save_icon_sprite.y = spring_y;
    if (south_forest_card_finished())
        save_icon_draw();
}

// The saved return point: the scene frees itself as on a scene exit and the
// spring room puts the hero there on arrival. Nothing in the game asks for it.
static void spring_return_road()
{
    // The room is released before leaving. The request and arrival values are written after
    // south_forest_leave, so the next arrival in the spring room sees the arrival float at 1.0.
    HeroState& hero = hero_state;
    forest_room_release();
    south_forest_leave(hero.saved_scene, hero.saved_room, hero.saved_position[0], hero.saved_position[1]);
    save_icon_sprite.game_ints[SAVE_ICON_INT_RESTORE_REQUEST] = 0;
    save_icon_sprite.game_floats[SAVE_ICON_FLOAT_RESTORE_ARRIVAL] = 1.0f;
}

bool forest_spring_touch()
{
    // Away from the light the scene carries on as normal, so true is returned.
    if (!save_icon_hero_near())
        return true;
    // hook_value and hook_number are passed through unchanged, with whether the title card has
    // finished.
    save_icon_spring_heal(hook_value, hook_number, south_forest_card_finished());
    // A request of exactly 1 takes the return road. false then tells the caller that the scene has
    // been left during this frame.
    if (save_icon_sprite.game_ints[SAVE_ICON_INT_RESTORE_REQUEST] == 1) {
        spring_return_road();
        return false;
    }
    return true;
}
