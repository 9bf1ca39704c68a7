#!/usr/bin/env bash
# Runs the battles that an instrumented build (-DQM_PGO=generate) learns its profile from: both modes,
# the greedy and the idle player, on seeds apart from the fixed battles' 1 to 20, so the release is
# not tuned to the very battles that check it. One process at a time: a worker process of a parallel
# sweep ends without writing its profile.
#
#   scripts/pgo-train.sh PATH_TO_INSTRUMENTED_QUELLMARK
set -euo pipefail

quellmark=${1:-}
if [[ ! -x $quellmark ]]; then
    echo "usage: $0 PATH_TO_INSTRUMENTED_QUELLMARK" >&2
    exit 2
fi
for mode in team pvp; do
    "$quellmark" sim --mode "$mode" --policy greedy --seed 1001 --runs 12 --jobs 1 >/dev/null
    "$quellmark" sim --mode "$mode" --policy idle --seed 2001 --runs 4 --jobs 1 >/dev/null
done
echo "trained on 32 battles"
