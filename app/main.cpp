// The program: the main form runs the whole game inside its first paint.
#include "app/program_entry.h"

int main(int argc, char** argv) { return kestrovaMain(argc, argv); }
