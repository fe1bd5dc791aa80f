#include "app/glapp.h"

Tglapp* glapp = nullptr;

Tglapp::Tglapp() {
    OnMouseWheelDown = [this](int x, int y) { FormMouseWheelDown(x, y); };
    FormCreate();
}

Tglapp::~Tglapp() {
    Destroy();
}

void Tglapp::FormCreate() {}

void Tglapp::FormMouseWheelDown(int, int) {}
