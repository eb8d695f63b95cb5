// The entrance corridor played from a Normal new game: the walk west into
// its boss, the battle won by keys and the walk on to room 2; and the portal
// taken from the start, which hands the hero to the mountain, or to the
// villain's story once the first scroll is read, and which a portal.wav
// that never loaded does not hold shut; and the boss, once dead, taking no
// more turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "battle/battle_common.h"
#include "battle/battle_records.h"
#include "dungeon_rooms_run.h"
#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "host/host_headless.h"
#include "platform/sound.h"
#include "scenes/first_dungeon/corridor.h"
#include "scenes/first_dungeon/dungeon_scene.h"
#include "scenes/first_dungeon/dungeon_shared.h"
#include "scenes/first_dungeon/events.h"

TEST(Corridor, NewGameWalksWestBeatsTheBossByKeysAndWalksOn)
{
    const std::vector<PlayStep> route = {
        play_cross(1, -60.0f, 214.0f, 2),
        play_go(2, 400.0f, 214.0f),
    };
    dungeon_rooms_run(route, 20000);
    EXPECT_EQ(current_scene, SCENE_FIRST_DUNGEON);
    EXPECT_EQ(current_room, 2);
    EXPECT_EQ(hero_state.story_stage, 2);
    EXPECT_LE(boss1_record.hp, 0);
    // 2000 experience on top of the new game's 200 carried him up four levels.
    EXPECT_EQ(hero_state.exp, 2200);
    EXPECT_EQ(hero_state.raw_materials_value, 2000);
    EXPECT_EQ(hero_state.level, 5);
    EXPECT_EQ(hero_state.level_up_pending, 0);
}

namespace {

// The hand-over as the next scene finds it on its first pass, before it
// runs; and how long the hero stood blocked in the portal.
struct HandOver {
    int pass = -9;                      // the next scene's first pass
    int scene = -9, room = -9, previous = -9;
    int loaded = -9, ready = -9, blocked = -9, made = -9;
    uint8_t flags[10] = {};
    float x = 0.0f, y = 0.0f;           // the hero on the dungeon's last frame, and on the hand-over
    float last_x = 0.0f, last_y = 0.0f;
};

HandOver handed;
int blocked_frames;

bool left_the_dungeon()
{
    const Sprite* hero = hero_state.field_sprite;
    if (current_scene == SCENE_FIRST_DUNGEON) {
        handed.last_x = hero->x;
        handed.last_y = hero->y;
        blocked_frames += hero_state.input_blocked;
        return false;
    }
    handed.pass = headless_pass();
    handed.scene = current_scene;
    handed.room = current_room;
    handed.previous = previous_room;
    handed.loaded = scene_loaded;
    handed.ready = room_ready;
    handed.blocked = hero_state.input_blocked;
    handed.made = dungeon_made_count();
    std::copy(hero_state.puzzle_flags, hero_state.puzzle_flags + 10, handed.flags);
    handed.x = hero->x;
    handed.y = hero->y;
    return true;
}

// Puzzle bytes of a stay that the portal must forget.
void some_puzzles_solved()
{
    hero_state.puzzle_flags[PUZZLE_QUEST_3] = 1;
    hero_state.puzzle_flags[PUZZLE_STONE_PLACED] = 1;
    hero_state.puzzle_flags[PUZZLE_SWITCH_FAR] = 1;
}

void scroll_read()
{
    some_puzzles_solved();
    hero_state.key_items[KEY_RIDDLE_READ] = 1;
}

void portal_sound_lost()
{
    sound_delete(snd_dungeon_portal);
}

// Into the portal from where the new game puts the hero.
std::vector<PlayStep> into_the_portal(PlayAction before)
{
    return {play_do(before), play_toward(1, 525.0f, 241.0f, left_the_dungeon)};
}

} // namespace

TEST(Corridor, ThePortalFromTheStartHandsTheHeroToTheMountain)
{
    const DungeonRoomsRun run = dungeon_rooms_run(into_the_portal(some_puzzles_solved), 4000);
    EXPECT_EQ(handed.scene, SCENE_MOUNTAIN);
    EXPECT_EQ(handed.room, 34);
    EXPECT_EQ(handed.previous, 0);
    EXPECT_EQ(handed.loaded, 0);
    EXPECT_EQ(handed.ready, 0);
    for (uint8_t flag : handed.flags)
        EXPECT_EQ(flag, 0);
    // The dungeon places no hero: the mountain's portal room does.
    EXPECT_EQ(handed.x, handed.last_x);
    EXPECT_EQ(handed.y, handed.last_y);
    EXPECT_EQ(handed.blocked, 0);
    // The corridor, its boss and the scene let go of every picture they made.
    EXPECT_EQ(handed.made, 0);
    // Once on arrival, once for the way out, which the hero waits for, blocked.
    EXPECT_EQ(dungeon_rooms_count_between(run.sounds, 0, handed.pass - 1, "\tplay\t", "portal.wav"), 2);
    EXPECT_GT(blocked_frames, 10);
}

TEST(Corridor, ThePortalAfterTheFirstScrollLeadsToTheVillainsStory)
{
    dungeon_rooms_run(into_the_portal(scroll_read), 4000);
    EXPECT_EQ(handed.scene, SCENE_STORY_KALIX);
    for (uint8_t flag : handed.flags)
        EXPECT_EQ(flag, 0);
}

TEST(Corridor, AMissingPortalSoundDoesNotHoldTheHero)
{
    dungeon_rooms_run(into_the_portal(portal_sound_lost), 4000);
    EXPECT_EQ(handed.scene, SCENE_MOUNTAIN);
    EXPECT_LE(blocked_frames, 2);
}

namespace {

// The corridor boss as each pass leaves it, from the pass after its hit
// points first fall below 1 until the battle ends.
struct DyingBossPass {
    int pass;
    int32_t row, frame;
    uint8_t turn_started;
    int32_t battle_turn;
    int32_t attack_words;   // the wind-ups its four attacks count in the Sprites they are given
};

std::vector<DyingBossPass> dying_passes;
bool boss_was_dying;

// One blow fells it (1 already counts as dead).
void boss_on_its_last_legs()
{
    boss1_record.hp = 2;
}

// The dice of a dying boss's pass fall for the ice shards (the first three
// draws after this seed are 2 modulo 5), the attack that would put the boss
// into its casting row.
constexpr unsigned SHARDS_SEED = 255;

// The scene's own frame, watched after every pass.
void watched_dungeon()
{
    if (boss_was_dying)
        std::srand(SHARDS_SEED);
    scene_first_dungeon();
    if (current_scene != SCENE_FIRST_DUNGEON || current_room != 1 || scene_loaded != 1)
        return;
    if (boss_was_dying && battle_record.battle_active) {
        const int32_t words = boss1_sprite.game_ints[1] + ice_sprites[1].game_ints[0] + spray_sprite.game_ints[0] +
                              particle_sprite.game_ints[0];
        dying_passes.push_back({headless_pass(), boss1_sprite.animation, boss1_sprite.current_frame,
                                boss1_record.turn_started, battle_record.battle_turn, words});
    }
    boss_was_dying = boss1_record.hp < 1;
}

} // namespace

TEST(Corridor, TheDeadBossTakesNoMoreTurnsAndDiesUndisturbed)
{
    scene_table[SCENE_FIRST_DUNGEON - SCENE_FIRST] = watched_dungeon;
    const std::vector<PlayStep> route = {
        play_do(boss_on_its_last_legs),
        play_cross(1, -60.0f, 214.0f, 2),
    };
    dungeon_rooms_run(route, 6000);
    EXPECT_EQ(current_room, 2);
    EXPECT_EQ(hero_state.story_stage, 2);
    ASSERT_FALSE(dying_passes.empty());

    // The boss's turn comes round while it dies, once the hero's blow is
    // over; it sets up no attack, and the death row plays once through and
    // holds its last frame.
    const auto its_turn = std::find_if(dying_passes.begin(), dying_passes.end(),
                                       [](const DyingBossPass& pass) { return pass.battle_turn == 1; });
    ASSERT_NE(its_turn, dying_passes.end());
    for (const DyingBossPass& pass : dying_passes) {
        EXPECT_EQ(pass.turn_started, 0) << "pass " << pass.pass;
        EXPECT_EQ(pass.attack_words, 0) << "pass " << pass.pass;
    }
    int32_t last_frame = 0;
    for (auto pass = its_turn; pass != dying_passes.end(); ++pass) {
        EXPECT_EQ(pass->row, MONSTER_ROW_DEATH) << "pass " << pass->pass;
        EXPECT_GE(pass->frame, last_frame) << "pass " << pass->pass;
        last_frame = pass->frame;
    }
    EXPECT_EQ(last_frame, 13);
}
