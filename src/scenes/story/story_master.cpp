/*
 * Plays the master's story scene one frame per call. The first frame loads the pictures, sounds
 * and Sprites; every frame after it draws the house, its fire, Zeto and Wudane, covers them with
 * the house's front layer, and then lets master_step draw the current step on top.
 * story_master_step runs through the card (0), Wudane walking in (1), six talk pages (2 to 7),
 * Wudane walking out (8) and the continue card (9). After that, master_exit frees everything and
 * goes back to the title. The timed steps share story_timer through master_timed, which also moves
 * the step on.
 */
#include "scenes/story/story_master.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/sprite_builders.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "ui/panels.h"

// The scene's own load flag; master_exit clears it and scene_loaded.
int32_t story_master_loaded;
int32_t story_master_step;
StoryTimer story_timer;
int32_t story_music;
int32_t story_fire_sound;
int32_t story_music_volume;

Sprite master_story_card;
Sprite continue_card;
Sprite house_fire_sprite;
Sprite wudane_sprite;
Sprite story_panel_sprite;

// Both the music's load volume and the start of the fade during the continue card.
static const int music_volume = 50;

static constexpr SceneSound master_sounds[] = {
    {&story_music, "./Maps/Dungeon2/boss2.wav", music_volume, 10000},
    {&story_fire_sound, "firecc.wav", 30, SCENE_SOUND_AS_LOADED},
};

static const int person_x = 280;
// Wudane moves 3.5 a frame between 450 and 310: exactly 40 frames each way.
static const float wudane_door_y = 450.0f;     // where he enters and leaves
static const float wudane_stop_y = 310.0f;     // where he stands to talk
static const float wudane_step = 3.5f;
static const int zeto_y = 240;
static const float fire_x = 280.0f;
static const float fire_y = 28.5f;

// wudane_sprite rows.
static const int wudane_walk_up = 0;
static const int wudane_walk_down = 1;
static const int wudane_stand = 2;

static constexpr FrameCut house_fire_cuts[] = {
    {"./Particles/fire.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0},
    {nullptr, 3, 0, 1},                {nullptr, 4, 1, 1}, {nullptr, 5, 2, 1},
};
static constexpr AnimRow house_fire_rows[] = {
    {0, {0, 1, 2, 3, 4, 5, ROW_END}},
};

static constexpr FrameCut zeto_cuts[] = {
    {"./Npcs/npc5.bmp", 0, 0, 0}, {nullptr, 1, 1, 0},
};
// Frame 1 shows in one slot of the 13, frame 0 in the rest.
static constexpr AnimRow zeto_rows[] = {
    {0, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ROW_END}},
};

static constexpr FrameCut wudane_cuts[] = {
    {"./Npcs/wudane0.bmp", 0, 0, 0},
    {nullptr, 1, 1, 1}, {nullptr, 2, 2, 1}, {nullptr, 3, 3, 1}, {nullptr, 4, 4, 1},
    {nullptr, 5, 1, 0}, {nullptr, 6, 2, 0}, {nullptr, 7, 3, 0}, {nullptr, 8, 4, 0},
    {nullptr, 9, 0, 1},
};
static constexpr AnimRow wudane_rows[] = {
    {0, {1, 2, 3, 4, 3, 2, ROW_END}},     // walking up
    {1, {5, 6, 7, 8, 7, 6, ROW_END}},     // walking down
    {2, {9, ROW_END}},                    // standing
    {3, {0, ROW_END}},
};

static const SpriteRecipe master_sprite_table[] = {
    {&house_fire_sprite, 84, 88, 6, SEQUENCE_SPRITE, BUILD_TABLE(house_fire_cuts), BUILD_TABLE(house_fire_rows), 4, 0},
    {&zeto_sprite, 56, 70, 13, SEQUENCE_SPRITE, BUILD_TABLE(zeto_cuts), BUILD_TABLE(zeto_rows), 8, 0},
    {&wudane_sprite, 56, 70, 13, SEQUENCE_SPRITE, BUILD_TABLE(wudane_cuts), BUILD_TABLE(wudane_rows), 4,
     wudane_walk_up},
};

// A page of the talk: the panel's line breaks and whose portrait shows.
struct MasterPage {
    const char* speaker;
    const char* text;
    int breaks[5];
    Sprite* portrait;
    int portrait_x;
    float ms;
};

// Indexed by story_master_step - 2, so the six pages match steps 2 to 7.
static constexpr MasterPage master_pages[] = {
    {"Master Zeto:", "Wudane! So you have returned. Did you accomplish the task I asked of you?",
     {73, 141, 212, 281, 352}, &face_zeto_sprite, 18, 4000.0f},
    {"Wudane:", "I did Master. Kayun's forces is getting stronger. On my way I saw more and moresufferings "
                "caused by Kayun's dark forces. Cities and Villages were burned down. Innocent people were "
                "killed, even women and children.",
     {78, 158, 222, 291, 362}, &face_wudane_sprite, 5, 6000.0f},
    {"Master Zeto:", "(takes a deep breath...) Rest for a while Wudane. Then you must go and find Kiyoki.You "
                     "must help and protect him for he is our only hope to conquer Kayun!",
     {82, 158, 222, 291, 362}, &face_zeto_sprite, 18, 8000.0f},
    {"Wudane:", "Where is Kiyoki now Master?", {82, 158, 222, 291, 362}, &face_wudane_sprite, 5, 3000.0f},
    {"Master Zeto:", "Last time, he was seen heading south of Pathai Village.",
     {82, 158, 222, 291, 362}, &face_zeto_sprite, 18, 4000.0f},
    {"Wudane:", "I will accomplish the task Master!", {82, 158, 222, 291, 362}, &face_wudane_sprite, 5, 4000.0f},
};

static const int portrait_y = 143;
static const float panel_y = -52.0f;
static const float panel_speaker_y = 35.0f;
static const float panel_hint_y = 20.0f;

// Steps.
static const int step_card = 0;
static const int step_walk_in = 1;
static const int step_first_page = 2;
static const int step_last_page = 7;
static const int step_walk_out = 8;
static const int step_continue = 9;
static const float card_ms = 1000.0f;
static const float continue_ms = 4000.0f;

// master_exit runs this, so each visit builds everything again.
void story_master_release()
{
    bitmap_destroy(&master_house_image);
    bitmap_destroy(&master_house_cover_image);
    sprite_destroy(&zeto_sprite);
    sprite_destroy(&wudane_sprite);
    sprite_destroy(&house_fire_sprite);
    sprite_destroy(&master_story_card);
    sprite_destroy(&story_panel_sprite);
    sprite_destroy(&continue_card);
}

static void master_load()
{
    story_master_loaded = 1;
    build_card(&master_story_card, "pathai_note.bmp", 295, 295, 180, 120);
    build_card(&continue_card, "continue.bmp", 295, 295, 160, 0);
    story_loading_screen();

    scene_sounds_load(master_sounds);
    story_music_volume = music_volume;

    build_bitmap(&master_house_image, "master_house.bmp", 640, 480);
    build_bitmap(&master_house_cover_image, "master_house_cover.bmp", 640, 480);
    for (const SpriteRecipe& recipe : master_sprite_table)
        build_from_recipe(recipe);
    wudane_sprite.x = float(person_x);
    wudane_sprite.y = wudane_door_y;
    build_card(&story_panel_sprite, "./window.bmp", 638, 198);
}

// A timed step: false on the frame that finds its time over (the step moves
// on and draws nothing then); the time is the one stored last frame.
static bool master_timed(float limit_ms)
{
    // The time checked is the one stored last frame. With card_ms 1000, a frame whose stored time
    // reaches 1000 still draws, and the frame after it moves on. A cleared timer has start and
    // latest both 0, so a new step is never cut short on its first frame.
    if (story_timer.latest - story_timer.start >= limit_ms) {
        story_timer_clear(&story_timer);
        ++story_master_step;
        return false;
    }
    if (!story_timer.running) {
        story_timer.start = story_clock();
        story_timer.running = 1;
    }
    story_timer.latest = story_clock();
    return true;
}

static void master_page(const MasterPage& page)
{
    panel_dialogue(page.text, page.speaker, empty_text, &story_panel_sprite, panel_y, panel_speaker_y,
                   panel_hint_y, page.breaks[0], page.breaks[1], page.breaks[2], page.breaks[3], page.breaks[4]);
    sprite_draw_at(page.portrait, float(page.portrait_x), float(portrait_y));
}

// Back to the title, which loads itself on the next pass.
static void master_exit()
{
    display_fill_surface(back_surface, 0, nullptr);
    story_timer_clear(&story_timer);
    story_master_step = 0;
    story_master_loaded = 0;
    story_master_release();
    sound_stop_all();
    sound_delete_all();
    story_music_volume = 0;
    for (const SceneSound& sound : master_sounds)
        *sound.holder = 0;
    current_scene = SCENE_TITLE;
    room_ready = 0;
    scene_loaded = 0;
    previous_room = 0;
}

static void master_step()
{
    const int step = story_master_step;
    if (step == step_card) {
        // The card draws only while its second lasts; on the frame that finds the time over,
        // nothing is drawn.
        if (master_timed(card_ms))
            sprite_draw(&master_story_card, back_surface);
    } else if (step == step_walk_in) {
        wudane_sprite.y -= wudane_step;
        if (wudane_sprite.y <= wudane_stop_y) {
            wudane_sprite.y = wudane_stop_y;
            sprite_set_animation(&wudane_sprite, wudane_stand);
            // The stand row is set on arrival, so Wudane faces the talk.
            story_master_step = step_first_page;
        }
    } else if (step >= step_first_page && step <= step_last_page) {
        const MasterPage& page = master_pages[step - step_first_page];
        // On the frame a page's time is over the step has already moved on; after the last page
        // Wudane is given the walk-down row, so step 8 starts with him already walking.
        if (master_timed(page.ms))
            master_page(page);
        else if (step == step_last_page)
            sprite_set_animation(&wudane_sprite, wudane_walk_down);
    } else if (step == step_walk_out) {
        // He walks back down 3.5 a frame until y reaches 450, then the continue card comes.
        if (wudane_sprite.y >= wudane_door_y)
            story_master_step = step_continue;
        else
            wudane_sprite.y += wudane_step;
    } else if (step == step_continue) {
        if (master_timed(continue_ms)) {
            // The house drawn earlier in the frame is wiped.
            display_fill_surface(back_surface, 0, nullptr);
            sprite_draw(&continue_card, back_surface);
            // The music loses one volume step each frame the card shows.
            story_music_volume -= 1;
            sound_set_volume(story_music, story_music_volume);
        } else {
            // master_timed has already moved the step to 10, but master_exit puts it back to 0.
            master_exit();
        }
    }
}

void scene_story_master()
{
    display_fill_surface(back_surface, 0, nullptr);
    if (!story_master_loaded)
        master_load();

    // When sound_status gives 0 for the music, both sounds are started looping.
    if (sound_status(story_music) == 0) {
        sound_play(story_music, SOUND_PLAY_LOOPING);
        sound_play(story_fire_sound, SOUND_PLAY_LOOPING);
    }
    bitmap_draw_to_back(&master_house_image, true);
    house_fire_sprite.x = fire_x;
    house_fire_sprite.y = fire_y;
    sprite_animate(&house_fire_sprite);
    sprite_draw_scaled(&house_fire_sprite, 32, 34, back_surface);
    sprite_set_position(&zeto_sprite, person_x, zeto_y);
    sprite_animate(&zeto_sprite);
    sprite_draw(&zeto_sprite, back_surface);
    // Set every frame, so only y moves while Wudane walks.
    wudane_sprite.x = float(person_x);
    sprite_animate(&wudane_sprite);
    sprite_draw(&wudane_sprite, back_surface);
    // Drawn after the people, so they pass behind the front of the house.
    bitmap_draw_to_back(&master_house_cover_image, true);

    // Runs after the cover, so the card, the panel and the portrait draw over the house.
    master_step();

    frame_escape_test();
    clock_wait(30);
    display_flip();
}
