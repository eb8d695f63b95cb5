// The order in which every field scene draws the hero's menus, after its room
// logic, the hero's control and the overlay. The menus are requested through
// bytes of the hero record; a menu higher in the order clears the requests of
// the lower ones while it is requested, so it hides them.
#pragma once

struct HeroState;

// Whether a pending level-up also closes an open dialogue. The village asks
// for it; the other scenes leave the dialogue alone.
enum MenuDialogueRule : int {
    MENUS_KEEP_DIALOGUE = 0,
    MENUS_LEVEL_UP_CLOSES_DIALOGUE = 1,
};

// Closes every menu of his (status, items, skills, the combination screen
// and the map) as its own key would.
void menus_close(HeroState* hero);
// Closes them unless hero_control read his menu keys on this pass: a menu is
// open only where its keys are read, so a scene, a story scene, a scripted
// walk or an event that reads none of them (and the fall, the game over and
// the title) leaves none open. The menus' draw calls it first, so such a menu
// is not drawn either; the main loop calls it at the end of every pass.
void menus_close_unread(HeroState* hero);

// Draws his open menus (after menus_close_unread): the combination screen
// while combo_screen_open is set (after clearing the status, item and skill
// requests), the status menu while status_menu_open is 1 (after clearing the
// item and skill requests), then the item menu while item_menu_open is 1 or
// else the skill menu while skill_menu_open is 1 (each clearing the other's
// request and the status menu's after it).
void menus_draw_open(HeroState* hero);

// Draws this frame's menus: the level-up menu while level_up_pending is 1
// (after clearing the item and skill requests), then menus_draw_open. The
// village and the north forest run the level-up menu earlier in their frame
// and call menus_draw_open themselves. Uses menu_box_sprite, battle_record and
// the star and beep sounds of the hero's battle_sounds.
void menus_draw(HeroState* hero, MenuDialogueRule rule);

// Frees every picture the menus and the overlay made and still hold; for
// shutdown.
void menus_release();

// Frees those pictures, closes the map and puts each menu's own state back as
// the program starts it, so that nothing of a game that ended with a menu up
// reaches the next: every game over and the new game call it.
void menus_reset(HeroState* hero);
