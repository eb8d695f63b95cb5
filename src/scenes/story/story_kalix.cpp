/*
 * Plays the villain's story scene one frame per call: scene_story_kalix loads everything on the
 * first frame, draws the panned world map, then dispatches on story_kalix_step through the pause,
 * the pan, the card, the burning village and the throne room. Every timed wait goes through
 * kalix_wait on the one story_kalix_timer, so only one wait may be pending at a time. In the
 * village the villagers flee, then the tiger pack comes, and the end of the leader's laser sound
 * sets a house alight and brings Kayun's card. The throne room runs throne_phase and then Kalix's
 * talk pages, and kalix_exit resets everything and hands over to the north forest's room 7.
 */
#include "scenes/story/story_kalix.h"

#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/sprite_builders.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/sound.h"

// Starts at the pause; kalix_exit sets the pan, so later visits skip the one-second wait.
int32_t story_kalix_step = KALIX_STEP_PAUSE;
StoryTimer story_kalix_timer;
float throne_phase;
float throne_talk_page;
float story_laser_phase;
float villager_a_x[2], villager_a_y[2];
float villager_b_x[2], villager_b_y[2];
float tiger_pack_x[4], tiger_pack_y[4];
float tiger_leader_x, tiger_leader_y;
int32_t story_kalix_music;
int32_t story_laser_sound;
int32_t village_fire_sound;

Sprite world_map_sprite;
Sprite jiran_card;
Sprite sagui_card;
Sprite kayun_card;
BitmapImage burning_village_image;
Sprite villager_sprite_a;
Sprite villager_sprite_b;
Sprite tiger_sprite;
Sprite tiger_leader_sprite;
Sprite story_laser_sprite;
BitmapImage ice_magic_image;
BitmapImage purple_clouds_image;
BitmapImage throne_image;
Sprite kayun_sprite;
Sprite weretiger_sprite;
Sprite kalix_story_sprite;

// ---------------------------------------------------------------------------
// Pictures

static constexpr FrameCut village_fire_cuts[] = {
    {"./Particles/fire2.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0},
    {nullptr, 3, 0, 1},                 {nullptr, 4, 1, 1}, {nullptr, 5, 2, 1},
};
static constexpr AnimRow village_fire_rows[] = {{0, {0, 1, 2, 3, 4, 5, ROW_END}}};

static constexpr FrameCut villager_a_cuts[] = {
    {"./Npcs/npc6.bmp", 0, 2, 0}, {nullptr, 1, 3, 0}, {nullptr, 2, 1, 0},
};
static constexpr FrameCut villager_b_cuts[] = {
    {"./npcs/npc6.bmp", 0, 2, 1}, {nullptr, 1, 3, 1}, {nullptr, 2, 1, 1},
};
// Both villager Sprites play this one row, which names only frames 0 to 2: frame 2 twice, 1 twice,
// 2 twice, then 0 twice.
static constexpr AnimRow villager_rows[] = {{0, {2, 2, 1, 1, 2, 2, 0, 0, ROW_END}}};

static constexpr FrameCut tiger_cuts[] = {
    {"./Monsters/tiger_man0a.bmp", 0, 0, 0}, {nullptr, 1, 1, 0},
    {"./Monsters/tiger_man4.bmp", 2, 0, 0},  {nullptr, 3, 1, 0},
};
static constexpr AnimRow tiger_rows[] = {
    {0, {0, 1, ROW_END}},
    {1, {0, 2, 0, 3, ROW_END}},
};

static constexpr FrameCut laser_cuts[] = {
    {"./Particles/green_laser1b.bmp", 0, 0, 0},
    {"./Particles/green_laser2b.bmp", 1, 0, 0},
    {"./Particles/green_laser3b.bmp", 2, 0, 0},
};
static constexpr AnimRow laser_rows[] = {{0, {0, 1, 2, 1, ROW_END}}};

static constexpr FrameCut kayun_cuts[] = {
    {"Prime_Minis_p.bmp", 0, 0, 1}, {nullptr, 1, 1, 1}, {nullptr, 2, 2, 1}, {nullptr, 3, 3, 1},
    {nullptr, 4, 0, 0}, {nullptr, 5, 1, 0}, {nullptr, 6, 2, 0}, {nullptr, 7, 3, 0}, {nullptr, 8, 4, 0},
};
// kayun_frame (4) and kayun_listening_frame (8) are set straight into current_frame; they are the
// two frames of row 2.
static constexpr AnimRow kayun_rows[] = {
    {0, {0, 1, 2, 3, ROW_END}},
    {1, {4, 5, 7, 6, ROW_END}},
    {2, {4, 8, ROW_END}},
};

static constexpr FrameCut weretiger_cuts[] = {
    {"./Npcs/monster1.bmp", 0, 0, 0}, {nullptr, 1, 1, 0},
};
static constexpr AnimRow weretiger_rows[] = {{0, {0, 1, ROW_END}}};

static constexpr FrameCut kalix_cuts[] = {
    {"./NPCs/kalix0s.bmp", 0, 0, 0}, {nullptr, 1, 1, 0}, {nullptr, 2, 2, 0}, {nullptr, 3, 3, 0},
    {nullptr, 4, 4, 0},
    {nullptr, 5, 0, 1}, {nullptr, 6, 1, 1}, {nullptr, 7, 2, 1}, {nullptr, 8, 3, 1},
    {"./NPCs/kalix1.bmp", 10, 0, 0}, {nullptr, 11, 1, 0}, {nullptr, 12, 2, 0}, {nullptr, 13, 3, 0},
    {nullptr, 14, 0, 1}, {nullptr, 15, 1, 1}, {nullptr, 16, 2, 1}, {nullptr, 17, 3, 1},
};
// kalix_talk_frame (5) is set straight into current_frame and appears in no row.
static constexpr AnimRow kalix_rows[] = {
    {0, {1, 2, 3, 4, 3, 2, ROW_END}},     // walking down
    {1, {10, 11, 12, 13, ROW_END}},
    {2, {14, 16, 17, 15, ROW_END}},       // walking left
};

// The scene's animated Sprites, in the order they are made.
static const SpriteRecipe kalix_sprite_table[] = {
    {&village_fire_sprite, 84, 88, 6, SEQUENCE_SPRITE, BUILD_TABLE(village_fire_cuts), BUILD_TABLE(village_fire_rows), 4, 0},
    {&villager_sprite_a, 56, 70, 3, SEQUENCE_SPRITE, BUILD_TABLE(villager_a_cuts), BUILD_TABLE(villager_rows), 3, 0},
    {&villager_sprite_b, 56, 70, 3, SEQUENCE_SPRITE, BUILD_TABLE(villager_b_cuts), BUILD_TABLE(villager_rows), 3, 0},
    {&tiger_sprite, 113, 72, 5, SEQUENCE_SPRITE, BUILD_TABLE(tiger_cuts), BUILD_TABLE(tiger_rows), 8, 1},
    {&story_laser_sprite, 200, 144, 3, SEQUENCE_SPRITE, BUILD_TABLE(laser_cuts), BUILD_TABLE(laser_rows), 4, 0},
    {&kayun_sprite, 56, 72, 9, SEQUENCE_SPRITE, BUILD_TABLE(kayun_cuts), BUILD_TABLE(kayun_rows), 7, 1},
    {&weretiger_sprite, 56, 70, 2, SEQUENCE_SPRITE, BUILD_TABLE(weretiger_cuts), BUILD_TABLE(weretiger_rows), 8, 0},
    {&kalix_story_sprite, 56, 72, 38, SEQUENCE_SPRITE, BUILD_TABLE(kalix_cuts), BUILD_TABLE(kalix_rows), 5, 2},
};

// Places at load.
static const float map_x = -180.0f;
// The map starts at (-180, -613) and is drawn stretched to 2007 by 1502. The pan takes 7 off x
// each frame while x is at least -1000: 118 frames reach -1006, and the next frame moves on to the
// card.
static const float map_y = -613.0f;
static const int map_draw_width = 2007;
static const int map_draw_height = 1502;
static constexpr float villager_a_start[2][2] = {{100, 190}, {200, 220}};
static constexpr float villager_b_start[2][2] = {{90, 240}, {220, 280}};
// The pack starts left of the screen and walks in from there.
static constexpr float tiger_pack_start[4][2] = {{-50, 200}, {-50, 250}, {-100, 200}, {-100, 250}};
static const float tiger_leader_start_x = -150.0f;
static const float tiger_leader_start_y = 230.0f;
// Kalix starts right of the 640-wide backgrounds and walks in during the throne room.
static const float kalix_start_x = 800.0f;

static constexpr SceneSound kalix_sounds[] = {
    {&story_kalix_music, "./Maps/Dungeon1/dungeon1_music.wav", 80, 6000},
    {&story_laser_sound, "./Monsters/laser_sound.wav", 100, SCENE_SOUND_AS_LOADED},
    {&village_fire_sound, "firecc.wav", 80, SCENE_SOUND_AS_LOADED},
};

// kalix_exit runs this too, so everything kalix_load makes is destroyed on leaving and built again
// on the next visit.
void story_kalix_release()
{
    // tiger_leader_sprite shares the tiger's frames: it is never destroyed itself.
    for (Sprite* sprite : {&world_map_sprite, &jiran_card, &sagui_card, &kayun_card, &village_fire_sprite,
                           &villager_sprite_a, &villager_sprite_b, &tiger_sprite, &story_laser_sprite,
                           &kayun_sprite, &weretiger_sprite, &kalix_story_sprite})
        sprite_destroy(sprite);
    for (BitmapImage* image : {&burning_village_image, &ice_magic_image, &purple_clouds_image, &throne_image})
        bitmap_destroy(image);
}

static void kalix_load()
{
    // Presented at once, so the loading picture shows while the files below load.
    story_loading_screen();

    build_card(&world_map_sprite, "./world_map.bmp", 1024, 768);
    world_map_sprite.x = map_x;
    world_map_sprite.y = map_y;
    build_card(&jiran_card, "jiran_note.bmp", 300, 300, 150, 120);
    build_card(&sagui_card, "sagui_note.bmp", 298, 298, 150, 120);
    build_card(&kayun_card, "kayuncontinue.bmp", 300, 300, 200, 170);
    build_bitmap(&burning_village_image, "sagui.bmp", 640, 480);
    for (const SpriteRecipe& recipe : kalix_sprite_table) {
        build_from_recipe(recipe);
        // The leader is a plain copy taken right after the tiger is built: it shares the tiger's
        // frames but keeps its own position, animation and current frame.
        if (recipe.sprite == &tiger_sprite)
            tiger_leader_sprite = tiger_sprite;
    }
    build_bitmap(&ice_magic_image, "ice_magic.bmp", 640, 480);
    build_bitmap(&purple_clouds_image, "purple_clouds.bmp", 640, 480);
    build_bitmap(&throne_image, "throne2.bmp", 640, 480);
    kayun_sprite.current_frame = 4;
    sprite_set_position(&kayun_sprite, 300, 160);
    sprite_set_position(&weretiger_sprite, 300, 280);
    kalix_story_sprite.x = kalix_start_x;

    // Every visit puts the villagers and tigers back at their starting places.
    for (int i = 0; i < 2; ++i) {
        villager_a_x[i] = villager_a_start[i][0];
        villager_a_y[i] = villager_a_start[i][1];
        villager_b_x[i] = villager_b_start[i][0];
        villager_b_y[i] = villager_b_start[i][1];
    }
    for (int i = 0; i < 4; ++i) {
        tiger_pack_x[i] = tiger_pack_start[i][0];
        tiger_pack_y[i] = tiger_pack_start[i][1];
    }
    tiger_leader_x = tiger_leader_start_x;
    tiger_leader_y = tiger_leader_start_y;
    // Set here so scene_story_kalix does not call kalix_load again; kalix_exit clears it.
    scene_loaded = 1;

    scene_sounds_load(kalix_sounds);

    // The music plays through once a visit.
    if (!sound_is_playing(story_kalix_music))
        sound_play(story_kalix_music, 0);
}

// A timed wait on the scene's one timer: true on the frame its time is over.
static bool kalix_wait(float ms)
{
    // Only running and latest are reset here; start is overwritten when the next wait first polls.
    if (!story_timer_over(&story_kalix_timer, ms))
        return false;
    story_kalix_timer.running = 0;
    story_kalix_timer.latest = 0.0f;
    return true;
}

// ---------------------------------------------------------------------------
// Step 2: the burning village

struct FirePlace {
    float x, y;
    int width, height;
};

static constexpr FirePlace village_back_fires[] = {
    {30, 0, 62, 54}, {80, -20, 62, 54}, {20, 40, 62, 200}, {135, 145, 62, 54}, {170, 175, 62, 54},
};

static constexpr FirePlace village_front_fires[] = {
    {140, 300, 62, 54}, {70, 330, 62, 54}, {130, 430, 62, 54}, {180, 400, 62, 54}, {350, 350, 62, 54},
    {400, 380, 62, 54}, {420, 410, 62, 54}, {410, 310, 62, 54}, {450, 330, 62, 54},
    {-10, 380, 80, 80}, {205, 80, 65, 80}, {505, 80, 120, 80},
};

// The house the laser sets alight.
static constexpr FirePlace burning_house = {280, 50, 62, 200};

static const float villagers_gone_x = 680.0f;    // villager A's first x beyond which they are gone
static const float tigers_come_x = 400.0f;       // villager A's first x from which the tigers come
static const float villager_step = 5.5f;
static const float tiger_step = 4.5f;
static const float leader_stop_x = 115.0f;
static const float kayun_card_ms = 5000.0f;

static void draw_fire(const FirePlace& place)
{
    sprite_draw_scaled_at(&village_fire_sprite, place.x, place.y, place.width, place.height);
}

static void village_tigers()
{
    // The pack walks 4.5 to the right each frame and never stops.
    for (float& x : tiger_pack_x)
        x += tiger_step;
    sprite_draw_at(&tiger_leader_sprite, tiger_leader_x, tiger_leader_y);
    // While the leader is past 115 and the laser is not over, the burning house and the laser,
    // placed 50 to the right of the leader and 110 above him, are drawn under the pack.
    if (tiger_leader_x > leader_stop_x && story_laser_phase < 2) {
        draw_fire(burning_house);
        story_laser_sprite.x = tiger_leader_x + 50;
        story_laser_sprite.y = tiger_leader_y - 110;
        sprite_animate(&story_laser_sprite);
        sprite_draw_scaled(&story_laser_sprite, 200, 164, back_surface);
    }
    sprite_animate(&tiger_sprite);
    for (int i = 0; i < 4; ++i)
        sprite_draw_at(&tiger_sprite, tiger_pack_x[i], tiger_pack_y[i]);

    // Until the leader passes 115 he animates and walks 4.5 a frame: from -150 that takes 59
    // frames, ending at 115.5.
    if (tiger_leader_x <= leader_stop_x) {
        sprite_animate(&tiger_leader_sprite);
        tiger_leader_x += tiger_step;
        return;
    }
    // While the laser is firing the leader holds frame 1; once it is over, Kayun's card shows and
    // a 5-second wait leads to the throne room, stopping the fire sound.
    if (story_laser_phase < 2) {
        tiger_leader_sprite.current_frame = 1;
    } else {
        sprite_draw(&kayun_card, back_surface);
        if (kalix_wait(kayun_card_ms)) {
            sound_stop(village_fire_sound);
            story_kalix_step = KALIX_STEP_THRONE;
        }
    }
    // A laser sound that never loaded is over at once.
    if (!sound_is_playing(story_laser_sound) && story_laser_phase == 0) {
        sound_play(story_laser_sound, 0);
        story_laser_phase = 1;
    }
    if (!sound_is_playing(story_laser_sound) && story_laser_phase == 1)
        story_laser_phase = 2;
    // After the laser the house keeps burning, now drawn over the pack.
    if (story_laser_phase == 2)
        draw_fire(burning_house);
}

static void kalix_village()
{
    bitmap_draw_to_back(&burning_village_image, false);
    sprite_animate(&village_fire_sprite);
    for (const FirePlace& place : village_back_fires)
        draw_fire(place);
    // The fire sound starts again whenever it has ended, so it loops for as long as the village
    // shows.
    if (!sound_is_playing(village_fire_sound))
        sound_play(village_fire_sound, 0);

    // The villagers run right 5.5 a frame until villager A's first x passes 680. Only the first
    // place of each Sprite animates; the second place is drawn with the same frame.
    if (villager_a_x[0] <= villagers_gone_x) {
        for (int i = 0; i < 2; ++i) {
            villager_a_x[i] += villager_step;
            villager_b_x[i] += villager_step;
        }
        sprite_animate(&villager_sprite_a);
        sprite_draw_at(&villager_sprite_a, villager_a_x[0], villager_a_y[0]);
        sprite_animate(&villager_sprite_b);
        sprite_draw_at(&villager_sprite_b, villager_b_x[0], villager_b_y[0]);
        sprite_draw_at(&villager_sprite_a, villager_a_x[1], villager_a_y[1]);
        sprite_draw_at(&villager_sprite_b, villager_b_x[1], villager_b_y[1]);
    }
    // Reset every frame before village_tigers draws the leader, so he shows frame 0 once the laser
    // is over.
    if (story_laser_phase >= 2)
        tiger_leader_sprite.current_frame = 0;
    // From 100 in steps of 5.5, villager A's first x reaches 400 on the 55th frame (402.5), and
    // from then on the tigers come.
    if (villager_a_x[0] >= tigers_come_x)
        village_tigers();

    for (const FirePlace& place : village_front_fires)
        draw_fire(place);
    // Both tests take in 400, but A's x, going from 100 in steps of 5.5, never lands on it, so the
    // cry and the tigers never show in the same frame.
    if (villager_a_x[0] <= tigers_come_x) {
        bitmap_draw_to_back(&dialogue_box_image, true);
        story_text(STORY_TEXT_X, STORY_SPEAKER_Y, "Villagers:");
        story_text(STORY_TEXT_X, STORY_FIRST_LINE_Y, "HELP!!! SAVE YOURSELFES!!! AAAAAAAAAAA!!!!");
        sprite_draw(&sagui_card, back_surface);
    }
}

// ---------------------------------------------------------------------------
// Step 3: the throne room

// throne_phase values.
static const float phase_order = 0;
static const float phase_answer = 1;
static const float phase_tiger_leaves = 2;
static const float phase_tiger_gone = 3;
static const float phase_kalix = 4;
static const float phase_done = 5;

static const float tiger_gone_x = 600.0f;
static const float kalix_stop_x = 300.0f;
static const float kalix_walk_left = 4.5f;
static const float kalix_walk_down = 2.5f;
static const float kalix_talk_y = 255.0f;
static const float kalix_gone_y = 550.0f;
static const int kalix_talk_frame = 5;
static const int kalix_walk_down_row = 0;
static const int kalix_walk_left_row = 2;
static const int kayun_frame = 4;
static const int kayun_listening_frame = 8;    // while Kalix asks who her mother is

static const StoryPortrait kayun_portrait = {&face_kayun_sprite, 15, 268};
static const StoryPortrait kalix_portrait = {&face_kalix_sprite, 18, 255};
static const StoryPortrait no_portrait = {nullptr, 0, 0};

static const char kayun_name[] = "Prime Minister Kayun:";
static const char kalix_name[] = "Kalix:";

// The unused line slots are null, so story_say stops at the first of them.
struct ThroneLine {
    const char* speaker;
    StoryPortrait portrait;
    const char* lines[STORY_MAX_LINES];
    float ms;    // how long it shows
};

// Kayun's order and the WereTiger's answer each show for 1.5 seconds.
static const ThroneLine throne_order = {kayun_name, kayun_portrait, {"Call Kalix to my chamber! "}, 1500.0f};
static const ThroneLine throne_answer = {"WereTiger:", no_portrait, {"Yes Master!"}, 1500.0f};
static const float tiger_gone_ms = 3000.0f;

// Pages 1 to 9; page 10 has none.
static const ThroneLine throne_pages[] = {
    {kayun_name, kayun_portrait,
     {"Kalix remember my promise to tell you your mother's secret when I have", "achieved my ambition?"},
     5200.0f},
    {kalix_name, kalix_portrait, {"Yes father who is my mother?"}, 3200.0f},
    {kayun_name, kayun_portrait, {"She is actually Princess Thatchi, King Thatch's Sister."}, 3200.0f},
    {kalix_name, kalix_portrait, {"!!!!!"}, 1800.0f},
    {kayun_name, kayun_portrait,
     {"Yes Kalix she is your mother.  Curse that woman! She disowned me saying",
      "that I was wicked and she even hidden my own son from me.",
      "Yes Kalix you have a brother but this woman, your mother swore that I would",
      "never find my own son, not when I am still alive."},
     9500.0f},
    {kalix_name, kalix_portrait, {"Who is my brother father?"}, 2500.0f},
    {kayun_name, kayun_portrait,
     {"His name is Prince Kyuru. Kalix I have a request...please find Kyuru",
      "for me for all this glory means nothing if I can't have Kyuru by my side."},
     7500.0f},
    {kalix_name, kalix_portrait,
     {"Yes father, I will find Kyuru for you and for myself! I'll go now father!"}, 5000.0f},
    {kayun_name, kayun_portrait, {"Yes my daughter, I know you will succeed!"}, 3000.0f},
};
static const int last_page = 10;

static void throne_say(const ThroneLine& line)
{
    story_say(line.speaker, line.lines, STORY_MAX_LINES, line.portrait);
}

static const ThroneLine* throne_page_line()
{
    // Page 0, before Kalix has arrived, and page 10, after the talk, give null, so nothing is said
    // and no page wait runs.
    const int page = int(throne_talk_page);
    return page >= 1 && page < last_page ? &throne_pages[page - 1] : nullptr;
}

static void throne_kalix()
{
    // Kalix walks left 4.5 a frame from 800 until x is at most 300, which takes 112 frames, then
    // stands on his talk frame and starts page 1. After page 10 he walks down 2.5 a frame from y
    // 255, and 118 frames later, at 550, the phase is done.
    if (kalix_story_sprite.x > kalix_stop_x) {
        if (kalix_story_sprite.animation != kalix_walk_left_row)
            sprite_set_animation(&kalix_story_sprite, kalix_walk_left_row);
        sprite_animate(&kalix_story_sprite);
        kalix_story_sprite.x -= kalix_walk_left;
        kalix_story_sprite.y = kalix_talk_y;
    } else if (throne_talk_page < last_page) {
        kalix_story_sprite.current_frame = kalix_talk_frame;
        kalix_story_sprite.y = kalix_talk_y;
        if (throne_talk_page == 0)
            throne_talk_page = 1;
    } else {
        sprite_animate(&kalix_story_sprite);
        if (kalix_story_sprite.animation != kalix_walk_down_row)
            sprite_set_animation(&kalix_story_sprite, kalix_walk_down_row);
        kalix_story_sprite.y += kalix_walk_down;
        if (kalix_story_sprite.y >= kalix_gone_y)
            throne_phase = phase_done;
    }
    sprite_draw(&kalix_story_sprite, back_surface);
    // Drawn after Kalix so the panel covers him.
    if (const ThroneLine* line = throne_page_line())
        throne_say(*line);
}

// Into the north forest's room 7, which places the hero itself.
static void kalix_exit()
{
    // Set to the pan, so a later visit skips the one-second pause.
    story_kalix_step = KALIX_STEP_PAN;
    story_kalix_release();
    // The holders are zeroed after sound_delete_all so none keeps a handle to a deleted sound.
    sound_stop_all();
    sound_delete_all();
    // These are cleared so a later visit plays the village and the throne room again from their
    // start.
    story_laser_phase = 0;
    throne_phase = 0;
    throne_talk_page = 0;
    for (const SceneSound& sound : kalix_sounds)
        *sound.holder = 0;
    story_timer_clear(&story_kalix_timer);
    // Cleared so the next scene loads itself; current_room and previous_room pick the north
    // forest's entry.
    scene_loaded = 0;
    room_ready = 0;
    current_scene = SCENE_NORTH_FOREST;
    current_room = 7;
    previous_room = 0;
}

// The end of a timed phase also stops the village's fire.
static void throne_phase_wait(float ms, float next)
{
    if (kalix_wait(ms)) {
        throne_phase = next;
        sound_stop(village_fire_sound);
    }
}

static void kalix_throne()
{
    // The ice layer scrolls one way and the keyed clouds the other, 1 pixel a frame each, with the
    // throne keyed over both.
    bitmap_scroll(&ice_magic_image, 1, 0);
    bitmap_draw_to_back(&ice_magic_image, false);
    bitmap_scroll(&purple_clouds_image, -1, 0);
    bitmap_draw_to_back(&purple_clouds_image, true);
    bitmap_draw_to_back(&throne_image, true);

    // Kayun listens on page 2, while Kalix asks who his mother is.
    kayun_sprite.current_frame = throne_talk_page == 2 ? kayun_listening_frame : kayun_frame;
    sprite_draw(&kayun_sprite, back_surface);
    sprite_animate(&tiger_sprite);
    sprite_set_position(&weretiger_sprite, 300, 280);
    // In phases 0 and 1 the standing WereTiger shows and the walking tiger waits at (270, 280). In
    // phase 2 the tiger walks right 4.5 a frame, and at x 600, 74 frames later, phase 3 begins.
    if (throne_phase <= phase_answer) {
        sprite_draw(&weretiger_sprite, back_surface);
        sprite_set_position(&tiger_sprite, 270, 280);
    } else if (throne_phase < phase_tiger_gone) {
        tiger_sprite.x += tiger_step;
        sprite_draw(&tiger_sprite, back_surface);
        if (tiger_sprite.x >= tiger_gone_x)
            throne_phase = phase_tiger_gone;
    }

    // Phase 2 has no wait: the tiger's walk ends it. Pages run only in phase 4, so these waits and
    // the page wait never share the timer.
    if (throne_phase == phase_order)
        throne_phase_wait(throne_order.ms, phase_answer);
    else if (throne_phase == phase_answer)
        throne_phase_wait(throne_answer.ms, phase_tiger_leaves);
    else if (throne_phase == phase_tiger_gone)
        throne_phase_wait(tiger_gone_ms, phase_kalix);
    // When page 9's time is over the page becomes 10, and throne_kalix sends Kalix out.
    if (const ThroneLine* line = throne_page_line())
        if (kalix_wait(line->ms))
            throne_talk_page += 1;

    // The lines are drawn after every Sprite so the panel stays on top. kalix_exit runs within
    // this frame, and the frame still ends with its wait, flip and Escape test.
    if (throne_phase == phase_order)
        throne_say(throne_order);
    else if (throne_phase == phase_answer)
        throne_say(throne_answer);
    else if (throne_phase == phase_kalix)
        throne_kalix();
    else if (throne_phase == phase_done)
        kalix_exit();
}

// ---------------------------------------------------------------------------

static const float pause_ms = 1000.0f;
static const float pan_end_x = -1000.0f;
static const float pan_step = 7.0f;
static const float card_ms = 1000.0f;

void scene_story_kalix()
{
    if (!scene_loaded)
        kalix_load();

    display_fill_surface(back_surface, 0, nullptr);
    // Every step draws over this map; the village and the throne room cover it with full-screen
    // pictures.
    sprite_draw_scaled(&world_map_sprite, map_draw_width, map_draw_height, back_surface);

    switch (story_kalix_step) {
    case KALIX_STEP_PAUSE:
        if (kalix_wait(pause_ms))
            story_kalix_step = KALIX_STEP_PAN;
        break;
    case KALIX_STEP_PAN:
        if (world_map_sprite.x >= pan_end_x)
            world_map_sprite.x -= pan_step;
        else
            story_kalix_step = KALIX_STEP_CARD;
        break;
    case KALIX_STEP_CARD:
        sprite_draw(&jiran_card, back_surface);
        if (kalix_wait(card_ms)) {
            // Drawn over the card in the same frame, before the flip, so one white frame comes
            // between the card and the village.
            story_flash();
            story_kalix_step = KALIX_STEP_VILLAGE;
        }
        break;
    case KALIX_STEP_VILLAGE:
        kalix_village();
        break;
    case KALIX_STEP_THRONE:
        kalix_throne();
        break;
    default:
        break;
    }

    clock_wait(30);
    display_flip();
    frame_escape_test();
}
