#!/usr/bin/env bash
# The battles that must stay the same while the engine is made faster: both modes, the idle and the
# greedy player, seeds 1 to 20. Each battle's summary (less its wall time) and its whole event trace
# are reduced to SHA-256 digests, one line per battle, compared with tests/golden/battle-digests.txt.
#
#   scripts/battle-digests.sh check QUELLMARK   exit 1 and name every battle that differs
#   scripts/battle-digests.sh write QUELLMARK   write the digests anew, only from a build whose
#                                               battles are known to be right
set -euo pipefail

action=${1:-}
quellmark=${2:-}
golden="$(dirname "$0")/../tests/golden/battle-digests.txt"
if [[ $action != check && $action != write ]] || [[ ! -x $quellmark ]]; then
    echo "usage: $0 check|write PATH_TO_QUELLMARK" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

digests() {
    for mode in team pvp; do
        for policy in idle greedy; do
            for seed in $(seq 1 20); do
                "$quellmark" sim --mode "$mode" --policy "$policy" --seed "$seed" --trace "$work/trace" \
                    | sed -E 's/"wall_seconds":[^,]*,//' >"$work/summary"
                summary=$(sha256sum <"$work/summary" | cut -d' ' -f1)
                trace=$(sha256sum <"$work/trace" | cut -d' ' -f1)
                echo "$mode $policy $seed $summary $trace"
            done
        done
    done
}

if [[ $action == write ]]; then
    mkdir -p "$(dirname "$golden")"
    digests >"$golden"
    echo "wrote $(wc -l <"$golden") battle digests to $golden"
    exit 0
fi

digests >"$work/now"
if ! diff -q "$golden" "$work/now" >/dev/null; then
    echo "battles that changed (mode policy seed, summary and trace digests: before / now):"
    diff "$golden" "$work/now" || true
    exit 1
fi
echo "all $(wc -l <"$golden") battles are the same"
