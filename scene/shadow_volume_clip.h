// The shadow volumes reach ten times the light's distance past their casters, mostly below the
// table top. There a fragment counts only where the pixel shows something at or behind the
// cloth's plane (the room seen past the table's edges); everywhere else it lies behind the
// depth already written. Rasterising those parts was most of the volumes' cost. So the volumes
// are drawn clipped to the space above the plane, and their parts below it only inside a few
// rectangles that hold every pixel at or behind the plane. The rectangles depend only on the
// table model and the camera, so they are measured from the table's depth once for each.
#pragma once

// After the table's passes, while the depth buffer holds the table alone: measures the
// rectangles if the table model, the camera or the viewport changed since the last measure.
void measureVolumeBox(int tableModel, int detail3d);

// Draws the gathered shadow volumes (scene/shadow_volume_batch.h) so that they count as they
// would drawn whole.
void drawClippedVolumes();
