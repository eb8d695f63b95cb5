/*
 * Builds everything that lives for the whole run, in a fixed order: the shared pictures, the
 * shared Sprites, the hero's battle and field Sprites, sound and music, then the new game's hero,
 * the battle record and input. Escape is tested between these steps, and start-up answers
 * STARTUP_ESCAPED at the first press. Shutdown first frees whatever a scene still holds, then
 * destroys the shared objects from the tables' lists in their own order, and only then closes
 * sound, input and the display. Start-up must run before the main loop and shutdown after it.
 */
#include "frame/startup.h"

#include "battle/battle_records.h"
#include "frame/startup_tables.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"

#include <cstdlib>

// Escape is asked between the pictures, not only after the whole load: a
// press while the game starts ends it once the picture being read is in.
// Each maker answers 0 when Escape stopped it.
static int make_shared_images()
{
    // Rows are made in table order, so an Escape between rows leaves the later pictures unmade.
    // Each row's fields are passed unchanged to build_bitmap.
    for (const SharedImageRow& row : shared_image_table) {
        if (host_escape_down())
            return 0;
        build_bitmap(row.image, row.picture, row.width, row.height, row.x, row.y);
    }
    return 1;
}

static int make_shared_sprites()
{
    // Each row reads its picture into shared_bitmap_file, builds the Sprite, cuts frame f from
    // cells[f], and unloads the file before the next row. Because of this, a picture shared by
    // many rows, such as guis.bmp, is read again for each of them.
    for (const SharedSpriteRow& row : shared_sprite_table) {
        if (host_escape_down())
            return 0;
        build_picture_load(row.picture);
        build_sprite(row.sprite, row.width, row.height, row.frame_count, row.attributes);
        for (int frame = 0; frame < row.frame_count; ++frame)
            sprite_load_frame(row.sprite, &shared_bitmap_file, frame, row.cells[frame].column,
                              row.cells[frame].row, 0);
        bitmap_file_unload(&shared_bitmap_file);
        // Only rows that have an animation row store it, select it and get SHARED_ANIM_SPEED.
        // Static rows keep their defaults.
        if (row.animation) {
            build_rows(row.sprite, row.animation, 1);
            sprite_set_anim_speed(row.sprite, SHARED_ANIM_SPEED);
            sprite_set_animation(row.sprite, row.animation->row);
        }
    }
    // The pulse size is set after the loop because a table row has no field for game ints. An
    // Escape during the loop returns first, so these ints are then never set.
    save_icon_sprite.game_ints[0] = SAVE_ICON_PULSE;
    save_icon_sprite.game_ints[1] = SAVE_ICON_PULSE;
    return 1;
}

static void make_hero_battle_sprite()
{
    // The battle Sprite is built from the cut list and then from the rows, and it starts on row 9
    // at speed 3. Unlike the field Sprite, the result of build_sprite is not checked here.
    build_sprite(&hero_battle_sprite, HERO_BATTLE_WIDTH, HERO_BATTLE_HEIGHT, HERO_BATTLE_FRAMES, SEQUENCE_SPRITE);
    build_frames(&hero_battle_sprite, hero_battle_cuts);
    build_rows(&hero_battle_sprite, hero_battle_rows);
    sprite_set_animation(&hero_battle_sprite, HERO_BATTLE_ROW);
    sprite_set_anim_speed(&hero_battle_sprite, HERO_BATTLE_SPEED);
}

// 0 when the Sprite cannot be made; the rest of start-up is then skipped.
static int make_hero_field_sprite()
{
    // A failed build answers 0, and startup then returns 0 before sound, music, the new hero and
    // input are set up.
    if (!build_sprite(&hero_sprite, HERO_FIELD_WIDTH, HERO_FIELD_HEIGHT, HERO_FIELD_FRAMES, SEQUENCE_SPRITE))
        return 0;
    build_frames(&hero_sprite, hero_field_cuts);
    // Rows 0 to 4 come from hero_walk_sequences with the lengths {6,6,6,6,1}. build_rows then adds
    // rows 5 to 11, and row 1 is selected.
    for (int row = 0; row < HERO_WALK_ROWS; ++row)
        sprite_load_animation(&hero_sprite, row, hero_walk_lengths[row], hero_walk_sequences[row]);
    build_rows(&hero_sprite, hero_field_rows);
    sprite_set_animation(&hero_sprite, HERO_FIELD_ROW);
    sprite_set_anim_speed(&hero_sprite, HERO_FIELD_SPEED);
    sprite_set_velocity(&hero_sprite, HERO_FIELD_VELOCITY, HERO_FIELD_VELOCITY);
    sprite_set_position(&hero_sprite, HERO_START_X, HERO_START_Y);
    // Game float 1 holds the walk-speed ramp factor, here 0.5.
    hero_sprite.game_floats[HERO_WALK_RAMP_FLOAT] = HERO_WALK_RAMP;
    return 1;
}

static int startup(int windowed)
{
    // rand is seeded with whatever clock_start returns, so each run gets a different sequence.
    std::srand(clock_start());
    // A 640x480 display at 16 bits. The windowed flag comes from game_startup (1) or
    // game_startup_fullscreen (0).
    display_init(640, 480, 16, windowed);
    // The screen stays black while everything loads.
    display_fill_surface(back_surface, 0, nullptr);
    display_flip_alt();

    // The || stops at the first failure, so the shared Sprites are not made when Escape stopped
    // the images.
    if (!make_shared_images() || !make_shared_sprites())
        return STARTUP_ESCAPED;
    make_hero_battle_sprite();
    if (host_escape_down())
        return STARTUP_ESCAPED;
    // Returning 0 here is not an Escape, so the game goes on into the main loop without sound or
    // input set up.
    if (!make_hero_field_sprite())
        return 0;

    // Opening the sound output takes longest: Escape is asked on both sides of it.
    if (host_escape_down())
        return STARTUP_ESCAPED;
    // Escape is tested on both sides of sound_init because it takes longest, and a press during it
    // is caught before music starts.
    sound_init();
    if (host_escape_down())
        return STARTUP_ESCAPED;
    music_init();

    hero_new_game(&hero_state, &hero_sprite, &hero_battle_sprite, HERO_START_STRENGTH, HERO_START_DEFENSE,
                  HERO_START_MAGIC, HERO_START_MAGIC_DEFENSE, 500, 6.0f, 10.0f, HERO_START_MP);
    // A new game starts outside battle, at turn 0.
    battle_record.battle_active = 0;
    battle_record.battle_turn = 0;
    hero_state.key_items[KEY_BAG_LEVEL] = 1;

    // The mouse cursor is hidden only in full screen.
    if (!windowed)
        host_cursor_show(false);
    input_init();
    keyboard_init();
    return 1;
}

int game_startup()
{
    return startup(1);
}

int game_startup_fullscreen()
{
    return startup(0);
}

// The order matters. Scenes free their own pictures first, then hero_sprite_links_clear runs
// before hero_sprite and hero_battle_sprite are destroyed, and the dialogue box image goes before
// the last four Sprites.
int game_shutdown()
{
    // A scene left by quitting still holds its own pictures.
    for (int i = 0; i < scene_release_count; ++i)
        scene_release_table[i]();

    for (Sprite* sprite : shutdown_sprites_first)
        sprite_destroy(sprite);
    hero_sprite_links_clear(&hero_state);
    for (Sprite* sprite : shutdown_sprites_then)
        sprite_destroy(sprite);
    bitmap_destroy(&dialogue_box_image);
    for (Sprite* sprite : shutdown_sprites_after_dialogue_box)
        sprite_destroy(sprite);
    for (BitmapImage* image : shutdown_images_last)
        bitmap_destroy(image);

    // Sounds are stopped before they are deleted, and both happen before the sound system shuts
    // down.
    sound_stop_all();
    sound_delete_all();
    sound_shutdown();
    input_shutdown();
    display_shutdown();
    return 1;
}
