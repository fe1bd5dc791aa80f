// The program entry as a function: the real main form run in this process until it closes.
// Whole-program tests start it in a process of their own and watch it through `started`.
#pragma once

#include <functional>

class Tglapp;

// Runs the game with the command line given; `started`, when set, sees the form after its
// creation and before its first paint. Returns the process's exit status.
int kestrovaMain(int argc, char** argv, const std::function<void(Tglapp&)>& started = {});
