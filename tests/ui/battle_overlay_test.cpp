// The battle overlay on the frames a player sees: the bars and their numbers,
// the learned-skill messages and what they teach, the results panel with its
// totals and magic, the banner, the flash, the hit icons and the markers.
#include "menu_room.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "host/host_headless.h"
#include "platform/display.h"
#include "platform/text.h"
#include "ui/battle_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// None of these values is zero, so a drawn segment or icon never reads as the black that bar_at
// and the cursor checks take for empty.
constexpr uint16_t red = 0xF800;
constexpr uint16_t green = 0x07E0;
constexpr uint16_t blue = 0x001F;
constexpr uint16_t white = 0xFFFF;

// A Sprite whose frames are flat colours, so its draws can be found on the frame.
void solid_sprite(Sprite* sprite, int width, int height, std::initializer_list<uint16_t> colours)
{
    // Each case and test rebuilds the same global sprites, so the old one is destroyed before the
    // new one is made.
    sprite_destroy(sprite);
    // One frame per colour, each 44 by 44, made in system memory.
    sprite_create(sprite, 0, 0, width, height, int(colours.size()), SPRITE_STATIC | SPRITE_VISIBLE,
                  SURFACE_SYSTEM_MEMORY, 0, 16);
    int frame = 0;
    for (uint16_t colour : colours)
        display_fill_surface(sprite->frames[frame++], colour, nullptr);
}

// The hit-point bar gets two frames, red then green; the cases expect green at 30 % or more and
// red below.
void solid_bars()
{
    solid_sprite(&hp_segment_sprite, 44, 44, {red, green});
    solid_sprite(&mp_segment_sprite, 44, 44, {blue});
    solid_sprite(&dodge_segment_sprite, 44, 44, {white});
}

uint16_t pixel(int x, int y)
{
    // Row-major in the 640-pixel-wide presented frame, so it is read only after a run has
    // presented one.
    return headless_frame()[size_t(y) * 640 + size_t(x)];
}

// The segments of a bar as the last frame shows them: how many (from the
// bar's right edge, each one 7 pixels further) and the colour of the last.
struct Bar {
    int count;
    uint16_t colour;
};

// Segment n is 44 pixels wide and starts 7(n-1) pixels right of first_x, so each segment covers
// most of the one before it. A segment's right column stays lit with black just beyond it only
// when no later segment covers it. The loop keeps the last n that passes this test. Example at 530
// with 3 segments: segment 3's edge at 587 is lit and 588 is black, while segment 2's edge pixel
// 581 lies under segment 3. Edges past column 638 are skipped, so 10 is the most it finds at 530.
Bar bar_at(int first_x, int y)
{
    Bar bar{0, 0};
    for (int n = 1; n <= 12; ++n) {
        const int edge = first_x + 7 * (n - 1) + 43;
        if (edge + 1 >= 640 || pixel(edge, y) == 0 || pixel(edge + 1, y) != 0)
            continue;
        bar = Bar{n, pixel(edge, y)};
    }
    return bar;
}

} // namespace

TEST(BattleOverlay, HitPointBarBySegments)
{
    // The cases follow hp/hp_max times ten, rounded up: 25 of 100 gives 2.5 and shows 3, and 29 of
    // 100 is red while 30 is green. A colour of 0 leaves the colour unchecked.
    struct Case {
        float hp, hp_max;
        int segments;
        uint16_t colour;
    } cases[] = {
        {100, 100, 10, green},
        {50, 100, 5, green},
        {30, 100, 3, green},
        {29, 100, 3, red},
        {25, 100, 3, red},
        {1, 100, 1, red},
        {1, 150, 1, 0},        // under 1 %, the one extra segment in the frame last used
        {0, 100, 0, 0},
        {40, 0, 0, 0},         // no maximum to measure against: no segments
    };
    for (const Case& c : cases) {
        // The setup lambda captures nothing, so it reaches the current case only through this
        // static.
        static Case current;
        current = c;
        menu_room_setup = [] {
            solid_bars();
            hero_state.hp = current.hp;
            hero_state.hp_max = current.hp_max;
        };
        menu_room_run("", 2);
        // The hit-point bar starts at x 530 on row 432, at the bottom right.
        const Bar bar = bar_at(530, 432);
        EXPECT_EQ(bar.count, c.segments) << c.hp << " of " << c.hp_max;
        if (c.colour) {
            EXPECT_EQ(bar.colour, c.colour) << c.hp << " of " << c.hp_max;
        }
    }
}

TEST(BattleOverlay, MagicAndDodgeBars)
{
    // Magic segments follow mp/mp_max times ten (3 of 15 gives 2), while the dodge bar shows one
    // segment per bar held, with its count drawn as text.
    struct Case {
        float mp, mp_max;
        int mp_segments;
        int32_t bars, bars_max;
        const char* dodge_text;
    } cases[] = {
        {15, 15, 10, 7, 7, "7 / 7"},
        {3, 15, 2, 3, 7, "3 / 7"},
        {0, 15, 0, 0, 8, "0 / 8"},
        {0, 0, 0, 1, 7, "1 / 7"},
    };
    for (const Case& c : cases) {
        static Case current;
        current = c;
        menu_room_setup = [] {
            solid_bars();
            hero_state.mp = current.mp;
            hero_state.mp_max = current.mp_max;
            hero_state.dodge_bars = current.bars;
            hero_state.dodge_bars_max = current.bars_max;
        };
        const MenuRun run = menu_room_run("", 2);
        // The magic bar is at the top right and the dodge bar at the bottom left.
        EXPECT_EQ(bar_at(530, 12).count, c.mp_segments) << c.mp;
        EXPECT_EQ(bar_at(25, 432).count, c.bars) << c.bars;
        EXPECT_TRUE(run.drawn(1, 48, 440, c.dodge_text, TEXT_YELLOW));
    }
}

TEST(BattleOverlay, NumbersOnEveryFrame)
{
    // Only hp is set; the other numbers are the hero's values as the room sets them up. The text
    // shows 73.9 as 73.
    menu_room_setup = [] { hero_state.hp = 73.9f; };
    const MenuRun run = menu_room_run("", 3);
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_TRUE(run.drawn(pass, 560, 440, "73 / 100", TEXT_YELLOW));
        EXPECT_TRUE(run.drawn(pass, 560, 20, "15 / 15", TEXT_YELLOW));
        EXPECT_TRUE(run.drawn(pass, 48, 440, "7 / 7", TEXT_YELLOW));
    }
}

TEST(BattleOverlay, SkillsAreLearnedAfterTheirMessage)
{
    // Each entry is Blade Throw plus twice Moon Blade, so 1 means only the first is learned and 3
    // means both.
    static std::vector<int32_t> learned;
    menu_room_setup = [] {
        hero_state.skill_learned[SKILL_BLADE_THROW] = 0;
        hero_state.level = 18;
    };
    menu_room_before_frame = [](int) {
        learned.push_back(hero_state.skill_learned[SKILL_BLADE_THROW] + 2 * hero_state.skill_learned[SKILL_MOON_BLADE]);
    };
    const MenuRun run = menu_room_run("", 160);
    // 30 ms a frame: Blade Throw after 2 s, Moon Blade 2 s later; both shown from the start.
    EXPECT_TRUE(run.drawn(0, 50, 360, "Learned SKILL : Blade Throw!", TEXT_GREEN));
    EXPECT_TRUE(run.drawn(0, 50, 360, "Learned SKILL : Moon Blade!", TEXT_GREEN));
    // Indexes are pass numbers, because the hook pushes one entry before every pass; 2000 / 30 is
    // 66, and the checks allow up to two passes of slack.
    const auto first = std::find(learned.begin(), learned.end(), 1) - learned.begin();
    const auto both = std::find(learned.begin(), learned.end(), 3) - learned.begin();
    EXPECT_GE(first, 2000 / 30);
    EXPECT_LE(first, 2000 / 30 + 2);
    EXPECT_GE(both - first, 2000 / 30);
    EXPECT_LE(both - first, 2000 / 30 + 2);
    // When Blade Throw is learned its message goes and Moon Blade's stays until that one too is
    // learned; one star sound plays per skill.
    EXPECT_FALSE(run.drawn_anywhere(int(first), "Learned SKILL : Blade Throw!"));
    EXPECT_TRUE(run.drawn_anywhere(int(first), "Learned SKILL : Moon Blade!"));
    EXPECT_FALSE(run.drawn_anywhere(int(both), "Learned SKILL : Moon Blade!"));
    EXPECT_EQ(run.plays("star.wav"), 2);
    // Not yet at the level: nothing.
    EXPECT_EQ(hero_state.skill_learned[SKILL_TWIRL_THROW], 0);
}

TEST(BattleOverlay, ResultsPanelSlidesThenPaysAndFlashes)
{
    // Read before each pass, so entry n holds what pass n-1 left and entry 0 holds the setup's
    // values.
    static std::vector<uint8_t> flashes;
    menu_room_setup = [] {
        battle_record.battle_active = 1;
        battle_record.monsters_alive = 0;
        battle_record.results_showing = 1;
        overlay_battle_seen = 1;
        battle_done_sprite.game_ints[RESULTS_INT_RAW_TOTAL] = 120;
        battle_done_sprite.game_ints[RESULTS_INT_EXP_TOTAL] = 45;
    };
    menu_room_before_frame = [](int) { flashes.push_back(battle_record.flash_request); };
    const MenuRun run = menu_room_run("", 95);
    // The panel is still on screen on pass 85 and gone on pass 86, when it pays out: the totals go
    // back to zero, the sprite returns to x 0 and the sword sound plays on that pass.
    for (int pass : {0, 85}) {
        EXPECT_TRUE(run.drawn(pass, 50, 360, "BATTLE RESULTS:", TEXT_GREEN)) << pass;
        EXPECT_TRUE(run.drawn(pass, 50, 380, "Total Collected Raw Materials value: 120", TEXT_YELLOW)) << pass;
        EXPECT_TRUE(run.drawn(pass, 50, 395, "Total Exp gained: 45", TEXT_YELLOW)) << pass;
    }
    EXPECT_FALSE(run.drawn_anywhere(86, "BATTLE RESULTS:"));
    EXPECT_EQ(battle_record.results_showing, 0);
    EXPECT_EQ(hero_state.action_running, 0);
    EXPECT_EQ(battle_done_sprite.game_ints[RESULTS_INT_RAW_TOTAL], 0);
    EXPECT_EQ(battle_done_sprite.game_ints[RESULTS_INT_EXP_TOTAL], 0);
    EXPECT_EQ(battle_done_sprite.x, 0.0f);
    EXPECT_EQ(run.plays("sword.wav", 86), 1);
    // The flash follows on five frames.
    EXPECT_EQ(flashes[86], 0);
    // Entries 87 to 92 hold what passes 86 to 91 left.
    for (int pass = 87; pass <= 92; ++pass)
        EXPECT_EQ(flashes[size_t(pass)], 1) << pass;
    EXPECT_EQ(flashes[93], 0);
    // No magic outside the two rooms.
    EXPECT_FALSE(run.drawn_anywhere(10, "Learned MAGIC : Thunder Magic!"));
}

TEST(BattleOverlay, ActionRunningHeldWhileTheResultsSlide)
{
    static std::vector<uint8_t> running;
    menu_room_setup = [] {
        battle_record.battle_active = 1;
        battle_record.results_showing = 1;
        overlay_battle_seen = 1;
    };
    // The hook clears the flag before each pass from 1 on. Entries 0 to 85 are read before passes
    // 1 to 86 and show the panel set it again on passes 0 to 85; entry 86 shows it stayed clear
    // after pass 86.
    menu_room_before_frame = [](int pass) {
        if (pass > 0) {
            running.push_back(hero_state.action_running);
            hero_state.action_running = 0;   // whatever clears it, the panel sets it again
        }
    };
    menu_room_run("", 88);
    for (size_t i = 0; i < 86; ++i)
        EXPECT_EQ(running[i], 1) << i;
    EXPECT_EQ(running[86], 0);
}

TEST(BattleOverlay, BossRoomsTeachTheirMagicOnce)
{
    // stars counts star sounds. A hero who already knows the magic still sees the line but hears
    // no star.
    struct Case {
        int scene, room;
        bool known;
        const char* line;
        int stars;
    } cases[] = {
        {SCENE_FIRST_DUNGEON, 38, false, "Learned MAGIC : Thunder Magic!", 1},
        {SCENE_FIRST_DUNGEON, 38, true, "Learned MAGIC : Thunder Magic!", 0},
        {SCENE_SECOND_DUNGEON, 46, false, "Learned MAGIC : Water Magic!", 1},
        {SCENE_SECOND_DUNGEON, 46, true, "Learned MAGIC : Water Magic!", 0},
        {SCENE_FIRST_DUNGEON, 37, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        static Case current;
        current = c;
        // The scene is chosen outside setup, before the run starts.
        menu_room_scene_id = c.scene;
        menu_room_setup = [] {
            current_room = current.room;
            hero_state.thunder_learned = current.known;
            hero_state.water_learned = current.known;
            battle_record.battle_active = 1;
            battle_record.results_showing = 1;
            overlay_battle_seen = 1;
        };
        const MenuRun run = menu_room_run("", 4);
        if (c.line) {
            EXPECT_TRUE(run.drawn(0, 50, 410, c.line, TEXT_GREEN)) << c.line;
            EXPECT_TRUE(run.drawn(3, 50, 410, c.line, TEXT_GREEN)) << c.line;
        } else {
            EXPECT_FALSE(run.drawn_anywhere(0, "Learned MAGIC : Thunder Magic!"));
        }
        // Thunder is expected only in room 38 of the first dungeon, and Water in any case set in
        // the second dungeon.
        const bool thunder = c.scene == SCENE_FIRST_DUNGEON && c.room == 38;
        const bool water = c.scene == SCENE_SECOND_DUNGEON;
        EXPECT_EQ(hero_state.thunder_learned, c.known || thunder ? 1 : 0);
        EXPECT_EQ(hero_state.water_learned, c.known || water ? 1 : 0);
        EXPECT_EQ(run.plays("star.wav"), c.stars) << c.room;
    }
}

TEST(BattleOverlay, IntroBannerSlidesOnSixtyOneFrames)
{
    static int shown;
    menu_room_setup = [] { battle_record.intro_banner = 1; };
    // Counting starts at pass 1, so each read sees what the previous pass left; 70 passes also
    // show the banner stays cleared and its panel sprite returns to x 0.
    menu_room_before_frame = [](int pass) {
        if (pass > 0)
            shown += battle_record.intro_banner;
    };
    menu_room_run("", 70);
    // Drawn on passes 0 to 60, cleared on pass 61.
    EXPECT_EQ(shown, 61);
    EXPECT_EQ(battle_record.intro_banner, 0);
    EXPECT_EQ(battle_panel_sprite.x, 0.0f);
}

TEST(BattleOverlay, HitIconStandsOneHundredTwentyFrames)
{
    menu_room_setup = [] {
        battle_record.marker_x = 100.0f;
        battle_record.marker_y = 200.0f;
        battle_record.hero_hit = 1;
    };
    // Raised again while it shows, elsewhere: it neither moves nor restarts.
    menu_room_before_frame = [](int pass) {
        // The new mark is at a different x, so a moved icon would show at x 300 and not at 100.
        if (pass == 50) {
            battle_record.marker_x = 300.0f;
            battle_record.hero_hit = 1;
        }
    };
    menu_room_after_last_frame = [] {
        EXPECT_EQ(battle_record.hero_hit, 0);
        EXPECT_EQ(hero_hit_icon.game_ints[HIT_ICON_INT_MADE], 1);
        EXPECT_EQ(hero_hit_icon.game_ints[HIT_ICON_INT_FRAMES], 120);
        EXPECT_EQ(hero_hit_icon.x, 100.0f);
        EXPECT_EQ(hero_hit_icon.y, 200.0f);
        // One pixel inside the icon's top-left corner at (100, 200).
        EXPECT_EQ(pixel(101, 201) != 0, true);   // the placeholder cell shows
    };
    menu_room_run("", 120);

    // Setup and hooks carry over from the first run, so this run differs only by one more pass:
    // after 120 passes shown the icon is destroyed.
    menu_room_after_last_frame = [] {
        EXPECT_EQ(hero_hit_icon.game_ints[HIT_ICON_INT_MADE], 0);
        EXPECT_EQ(hero_hit_icon.frames[0], nullptr);
    };
    menu_room_run("", 121);

    // Cleared early by the battle, it goes at once.
    menu_room_setup = [] { battle_record.no_damage = 1; };
    // The no-damage icon is cleared on pass 5 and gone by the end of pass 5, the last of the 6
    // passes.
    menu_room_before_frame = [](int pass) {
        if (pass == 5)
            battle_record.no_damage = 0;
    };
    menu_room_after_last_frame = [] {
        EXPECT_EQ(no_damage_icon.game_ints[HIT_ICON_INT_MADE], 0);
        EXPECT_EQ(no_damage_icon.frames[0], nullptr);
    };
    menu_room_run("", 6);
}

TEST(BattleOverlay, TotalsStartAtZeroWithEveryBattle)
{
    menu_room_setup = [] {
        battle_done_sprite.game_ints[RESULTS_INT_RAW_TOTAL] = 99;
        battle_done_sprite.game_ints[RESULTS_INT_EXP_TOTAL] = 99;
    };
    // The 99s left from before are zeroed when the battle starts on pass 3, and exp counted from
    // pass 5 on survives, as the 10 expected at the end shows.
    menu_room_before_frame = [](int pass) {
        if (pass == 3)
            battle_record.battle_active = 1;
        if (pass == 5)
            battle_done_sprite.game_ints[RESULTS_INT_EXP_TOTAL] = 10;   // a death counted in this battle
    };
    menu_room_run("", 8);
    EXPECT_EQ(battle_done_sprite.game_ints[RESULTS_INT_RAW_TOTAL], 0);
    EXPECT_EQ(battle_done_sprite.game_ints[RESULTS_INT_EXP_TOTAL], 10);
}

TEST(BattleOverlay, CursorsMarkTheTurn)
{
    struct Case {
        int32_t turn;
        uint8_t icon_window, dodge_window;
        int32_t bars, target;
        bool attack, cursor, dodge;
    } cases[] = {
        {0, 1, 0, 7, 2, true, true, false},
        {0, 0, 1, 7, 3, false, true, true},
        {1, 1, 1, 7, 2, false, false, true},
        {1, 0, 1, 0, 2, false, false, false},
        {0, 0, 0, 7, 4, false, false, false},
    };
    for (const Case& c : cases) {
        static Case current;
        current = c;
        menu_room_setup = [] {
            solid_sprite(&attack_icon_sprite, 44, 44, {red});
            solid_sprite(&target_cursor_sprite, 44, 44, {green});
            solid_sprite(&dodge_icon_sprite, 44, 44, {blue});
            // Each monster and the hero stand at their battle spots, so the cursors are placed
            // from where the sprites actually stand.
            for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot) {
                room_monsters[slot].monster_sprite = &room_monster_sprites[slot];
                room_monster_sprites[slot].x = monster_battle_spots[slot].x;
                room_monster_sprites[slot].y = monster_battle_spots[slot].y;
            }
            hero_battle_sprite.x = hero_battle_spot.x;
            hero_battle_sprite.y = hero_battle_spot.y;
            battle_record.battle_active = 1;
            battle_record.monsters_alive = 2;
            battle_record.battle_monster_count = 3;
            battle_record.battle_turn = current.turn;
            hero_state.attack_icon_window = current.icon_window;
            hero_state.dodge_window = current.dodge_window;
            hero_state.dodge_bars = current.bars;
            hero_state.battle_target = current.target;
        };
        // The target is checked where hero control leaves it (the first
        // frame's correction keeps 2 and 3 with no slot dead).
        menu_room_run("", 1);
        // Target 4 lies past the three monsters; slot 0's spot is sampled, where no green is
        // expected in that case.
        const int tx = int(monster_battle_spots[c.target <= 3 ? c.target - 1 : 0].x) - 10;
        const int ty = int(monster_battle_spots[c.target <= 3 ? c.target - 1 : 0].y);
        // Each +1 samples one pixel inside an icon's top-left corner, where its flat colour shows.
        EXPECT_EQ(pixel(370 + 95 + 1, 150 + 1) == red, c.attack) << c.turn;
        EXPECT_EQ(pixel(tx + 1, ty + 1) == green, c.cursor) << c.turn;
        EXPECT_EQ(pixel(370 + 80 + 1, 150 + 5 + 1) == blue, c.dodge) << c.turn;
    }
}
