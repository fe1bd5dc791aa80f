// The raise arrows of the in-game bar: arrows 1 and 3 raise the offered amount, 2 and 4 lower it.
#pragma once

// The four raise arrows of the in-game bar for the seat to act: hidden in Split Limit, else
// shown; those that raise enabled while the seat may raise further, those that lower while
// the raise is above the minimum. The engine takes the seat's cash from its chips first.
void updateRaiseButtons();
