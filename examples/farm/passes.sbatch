#!/bin/bash
# One task of a Slurm job array: prepares this task's share of the passes of every scene
# listed in LIST (one path a line) into OUT, and writes this share's manifest part.
#
#   sbatch --array=1-8 passes.sbatch LIST OUT [PASSES]
#
# Task K of N runs the items whose index modulo N is K-1, so any number of tasks covers
# the call once. --update skips outputs a first attempt already finished, so a requeued
# task (scontrol requeue) redoes only what is missing and rewrites its part. Run it from
# the folder the list's paths are relative to; plyhost must be on the PATH.
#SBATCH --job-name=plyforge-passes
#SBATCH --output=plyforge-passes-%A_%a.log
set -euo pipefail
list=${1:?usage: sbatch --array=1-N passes.sbatch LIST OUT [PASSES]}
out=${2:?usage: sbatch --array=1-N passes.sbatch LIST OUT [PASSES]}
passes=${3:-all}
: "${SLURM_ARRAY_TASK_ID:?run this through sbatch --array}"
: "${SLURM_ARRAY_TASK_COUNT:?run this through sbatch --array}"
mkdir -p "$out/parts"
exec plyhost run --files-from "$list" --pass "$passes" --out-dir "$out" --parents --update -q \
  --shard "$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT" \
  --manifest "$out/parts/part-$SLURM_ARRAY_TASK_ID.json"
