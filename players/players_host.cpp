/*
 * Defines the one shared host object, which starts with its default callbacks.
 */
#include "players/players_host.h"

TPlayersHost playersHost;
