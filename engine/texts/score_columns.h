// [local] Used only inside the engine; the layers above do not include it.
// The icon columns of the seat panel #ipanel.
#pragma once

// Lays out the three groups of icon elements of the seat panel (their textures and places).
void layoutScoreColumns();
