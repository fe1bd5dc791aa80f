// Dialog-state files and the framework's option files.
#include "talmu/application.h"

void TTLMApplication::loadcompletely() {}

void TTLMApplication::SaveFrameworkOptions() {}

void TTLMApplication::TLMOptionFromDialog(bool) {}
