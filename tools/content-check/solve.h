// content-check --solve: plays every chapter on paper from a fresh save and
// names the first walkthrough step no player can reach.
#pragma once

#include <string>
#include <vector>

namespace contentcheck {

class Content;
class Report;

// One finding for each chapter that cannot be finished (at the state that
// would report its first unreachable step, or at the walkthrough row when
// nothing reports it); `notes` gets a line for each chapter solved or skipped.
void solveChapters(Content& content, Report& report, std::vector<std::string>& notes);

}  // namespace contentcheck
