/*
 * Keeps one process-wide starter that decides what runs a requested search; until one is set, a
 * request returns null.
 */
#include "tools/solve/SolveJob.h"

#include <utility>

namespace game {
namespace {

SolveJobStarter& Starter() {
  static SolveJobStarter starter;
  return starter;
}

}  // namespace

void SetSolveJobStarter(SolveJobStarter starter) {
  Starter() = std::move(starter);
}

std::unique_ptr<SolveJob> StartSolveJob(const SolveRequest& request) {
  if (!Starter()) return nullptr;
  return Starter()(request);
}

}  // namespace game
