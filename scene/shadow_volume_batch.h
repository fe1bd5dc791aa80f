// The shadow volumes of a frame gathered once and drawn as a few vertex arrays. Each caster
// sends its strips in its own frame with the side its volume culls; the batch keeps them in eye
// coordinates, grouped by culled side and primitive, so that drawing them (the frame draws them
// several times, clipped and scissored) needs no matrix or state change per caster.
#pragma once

// Empties the batch (the start of the frame's shadow casters).
void clearVolumeBatch();

// A strip (GL_TRIANGLE_STRIP or GL_QUAD_STRIP) whose vertices follow, given in the frame of
// the column-major modelview `m`; `cullFront`: the volume shows its back faces.
void beginVolumeStrip(unsigned primitive, const double m[16], bool cullFront);
void volumeVertex(double x, double y, double z);
void endVolumeStrip();

// Draws every gathered strip into the current buffers and stencil state; keeps the modelview.
// With culling on, each strip goes without its runs of faces that culling would drop anyway.
void drawVolumeBatch();

// Draws the strips' parts above the eye-space plane n . X = d (n . X > d), as drawVolumeBatch
// clipped by that plane (enabled as GL_CLIP_PLANE0) would.
void drawVolumeBatchAbove(const double n[3], double d);

// Bounds each strip's part below the eye-space plane n . X = d (n . X < d) in window
// coordinates, for the projection and the viewport given.
void boundVolumesBelow(const double n[3], double d, const double projection[16], const int viewport[4]);
// Draws the strips whose bound from boundVolumesBelow meets the window rectangle x, y, w, h.
void drawVolumeBatchMeeting(const int rect[4]);
