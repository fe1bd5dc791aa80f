#include "app/glapp.h"

#include "app/game_services.h"
#include "scene/chip_world.h"

Tglapp* glapp = nullptr;

Tglapp::Tglapp() {
    OnMouseWheelDown = [this](int x, int y) { FormMouseWheelDown(x, y); };
    FormCreate();
}

Tglapp::~Tglapp() {
    Destroy();
}

void Tglapp::FormCreate() {
    installGameServices(*this);
}

void Tglapp::FormMouseWheelDown(int x, int) {
    switch (x) {
    case hkFrame:
        // Landed chips are put in order whether or not the table is drawn.
        compactChipStacks();
        break;
    case hkShutdown:
        releaseGameServices();
        break;
    default:
        break;
    }
}
