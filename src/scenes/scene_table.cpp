// Which function each scene number calls; a number without one calls nothing.
#include "battle/battle_magic.h"
#include "battle/battle_records.h"
#include "battle/monster_turns.h"
#include "battle/skill_attacks.h"
#include "frame/main_loop.h"
#include "frame/startup.h"
#include "hero/status_upkeep.h"
#include "scenes/first_dungeon/dungeon_scene.h"
#include "scenes/mountain/mountain_scene.h"
#include "scenes/north_forest/forest_scene.h"
#include "scenes/second_dungeon/second_dungeon.h"
#include "scenes/story/intro.h"
#include "scenes/story/story_kalix.h"
#include "scenes/story/story_master.h"
#include "scenes/story/title.h"
#include "scenes/towns/village_scene.h"
#include "scenes/south_forest/forest_scene.h"
#include "scenes/towns/city_scene.h"
#include "ui/menu_order.h"

SceneFunction scene_table[SCENE_COUNT] = {
    scene_title,          // -1 title
    scene_intro,          //  0 opening story
    scene_intro,          //  1 opening story
    scene_village,        //  2 village
    scene_first_dungeon,  //  3 first dungeon
    scene_mountain,       //  4 mountain
    scene_north_forest,   //  5 north forest
    scene_story_kalix,    //  6 the villain's story
    scene_second_dungeon, //  7 second dungeon
    scene_story_master,   //  8 the master's story
    scene_south_forest,   //  9 south forest
    scene_city,           // 10 port city
};

// A battle cut off by quitting: the skill, spell or monster turn under way
// and the ailments' icons give back what they made.
static void battle_release()
{
    skill_attacks_release();
    magic_release();
    status_upkeep_release();
    monster_turns_clear(&room_monsters[0], &room_monsters[1], &room_monsters[2]);
}

SceneFunction scene_release_table[] = {
    battle_release,
    menus_release,        // a menu left up by quitting
    title_release,
    first_dungeon_release,
    intro_release,
    north_forest_release,
    story_kalix_release,
    story_master_release,
    mountain_release,
    village_release,
    south_forest_release,
    city_release,
    second_dungeon_release,
};
const int scene_release_count = int(sizeof scene_release_table / sizeof scene_release_table[0]);
