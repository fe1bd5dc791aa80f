// The developer decision log `decisionLog` (declared by the engine, which adds a line break at
// every street change): one line per post-flop decision, shown after the frame-rate figure.
#pragma once

#include <string>

// Appends LF CR and the line, keeps only the newest lines and shows the log.
void appendDecisionLog(const std::string& line);
