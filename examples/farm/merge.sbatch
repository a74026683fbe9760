#!/bin/bash
# The step after the job array: merges the parts its tasks wrote into OUT/manifest.json,
# in the call's item order, exactly as one unsharded run would have written it. Submit it
# with --dependency=afterany on the array, so a task that failed does not strand it: the
# merge's own exit status says how the whole call went (0 done, 1 a write failed, 2 bad
# input, 3 cancelled; a missing or foreign part is refused with exit 2).
#
#   sbatch --dependency=afterany:ARRAY_JOB_ID merge.sbatch OUT
#SBATCH --job-name=plyforge-merge
#SBATCH --output=plyforge-merge-%j.log
set -euo pipefail
out=${1:?usage: sbatch --dependency=afterany:JOB merge.sbatch OUT}
exec plyhost manifest merge "$out"/parts/part-*.json -o "$out/manifest.json" --force
