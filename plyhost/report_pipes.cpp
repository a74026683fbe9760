/*
 * Forwards the wait to base's pipe call and turns its failure text into a PlyhostError with
 * kExitFailure.
 */
#include "plyhost/report_pipes.h"

#include <string>

#include "plyhost/cli/commands.h"

namespace plyhost {

PipeBytes ReadFromAnyPipe(std::span<const intptr_t> pipes) {
  PipeBytes got;
  std::string why;
  if (!base::ReadFromAnyPipe(pipes, got, why)) {
    throw PlyhostError(kExitFailure, "cannot wait for the workers: " + why);
  }
  return got;
}

}  // namespace plyhost
