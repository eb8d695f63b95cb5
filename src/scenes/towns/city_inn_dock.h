// The city's two paid services played out, and the inn's save point: the
// night at the inn (a walk to the bed, five seconds of sleep, full points)
// and the ship's departure from the dock, which ends the journey.
#pragma once

// The inn's save point for one frame. True when it left the scene for the
// return point.
bool city_save_point();
// One frame of the night at the inn, while npc_menu_action is set.
void city_inn_night();
// One frame of the ship's departure, while npc_menu_action is set. True when
// the ship has sailed and the scene was left for the master's story.
bool city_ship_departure();
