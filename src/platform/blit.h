// Blits between surfaces: plain or keyed, stretched to the destination
// rectangle by nearest sampling, optionally mirrored or rotated; always cut at
// the target's edges and at the target's clip list.
#pragma once

#include "platform/display.h"

// What a blit does to the source picture on its way to the target.
enum BlitEffect {
    BLIT_PLAIN,
    BLIT_MIRROR_UP_DOWN,
    BLIT_ROTATE_90,            // clockwise
    BLIT_ROTATE_270,           // clockwise, i.e. a quarter turn anticlockwise
    BLIT_MIRROR_LEFT_RIGHT,
};

// Copies `src` of `source` into `dest` of `target`, stretching when the sizes
// differ (rotations turn the picture and squeeze it into `dest` unchanged).
// Keyed: pixels equal to the source's colour key are not drawn.
// 1 on success, also when clipping leaves nothing to draw; 0 for a missing
// surface, an empty destination or a source rectangle outside the source.
int blit_surface(Surface* target, const SurfaceRect& dest, const Surface* source, const SurfaceRect& src,
                 int keyed, BlitEffect effect);
