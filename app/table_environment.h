// The table environment (`envparam`) and its textures: the game options of the settings
// dialog, the new game's choices for the seats, the table set with its param.txt and pictures,
// and the card, back and chip textures. Applied at start-up, after the framework reloaded its
// textures, at every game start and whenever the settings change.
#pragma once

#include "app/env_loader.h"

#include <string>

class Tglapp;

// Where the environment's files and textures come from; the main form's once it is installed.
extern TEnvLoader envLoader;

// Fills the application's environment slots of the engine (loadenv, setksize, qjladen,
// loadChips) and takes the form's loader.
void installTableEnvironment(Tglapp& form);

// Tglapp.loadenv: the whole environment step. forceTextures reloads every texture; keepChoices
// leaves the seats' names, sexes and voices as they are (seat 1's name is always read).
void loadenv(Tglapp& form, bool forceTextures, bool keepChoices);

// The pictures below <workdir>\data\bilder\<tex>: the table set `envparam.tableSet` with its
// param.txt (loadparam) and its pictures, the card faces cut from their sheets and written as
// kb<s><n>.jpg into the working folder (kbladen, lkb), and the chip pairs. A required picture
// that is missing or damaged is logged and its texture stays as it was.
void loadTableSet(const std::string& workdir, int tex);
void loadparam(const std::string& workdir);
void loadCardTextures(const std::string& workdir, int tex);
// Tglapp.qjladen: Bube and Dame of every suit from qjtex again.
void qjladen();
// Tglapp.setksize: the card size setting 3 and the card scale (0.96 in poker).
void setksize();
// Tglapp.pk_loadchips: the coin pair in a game of euro cents, else the chip pair, made active.
void pk_loadchips(const std::string& workdir, int tex);
// Tglapp.pk_loadchips2: both pairs as custom textures; the active pair stays.
void pk_loadchips2(const std::string& workdir, int tex);
// Whether the net seat behind local seat `seat` is played by a computer (the voice choices of a
// network game's environment are made for those seats only).
bool isComputerNetSeat(int seat);
// tutPresetSpeed: the tutorial plays slowly, cards dealt one by one.
void tutPresetSpeed();
