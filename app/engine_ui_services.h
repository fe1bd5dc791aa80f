// The engine's view of the framework (uiServices) filled with the main form's routines.
#pragma once

class Tglapp;

void installEngineUiServices(Tglapp& form);
