/*
 * Holds the application's routines and dialog ids for the network layer.
 */
#include "net/net_ui.h"

TNetUi netUi;
TNetSetupIds netSetup;
