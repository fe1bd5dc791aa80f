// [local] Used only inside the engine; the layers above do not include it.
// The game's bubble sort: exactly `count` passes over positions start .. start + count - 1;
// neighbours j, j+1 are exchanged unless above(j + 1, j) equals `ascending`. Descending keeps
// equal neighbours in order; ascending exchanges them on every pass. Callers rely on both.
#pragma once

template <class Above, class Exchange>
void bubbleSortPasses(int start, int count, bool ascending, Above above, Exchange exchange) {
    for (int pass = 0; pass < count; ++pass)
        for (int j = start; j <= start + count - 2; ++j)
            if (above(j + 1, j) != ascending) exchange(j, j + 1);
}
