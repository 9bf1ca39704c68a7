#!/usr/bin/env bash
# The simulator's speed as whole `quellmark sim` processes, build against build, run by run: each
# round runs every build once on each battle, and the ideal kernel once, in turn, so that a machine
# whose speed drifts (a shared one) moves them all alike. For each build and battle it prints the
# median wall time, the battle's times real time, and the medians of the round-by-round ratios: the
# first build's time over this one's (the gain) and this one's time over the kernel's for the same
# battle time (how far it is from the floor).
#
#   bench/sim-speed.sh [-n ROUNDS] [-k KERNEL_SOURCE] NAME=QUELLMARK [NAME=QUELLMARK ...]
#
# The battles: the greedy co-operative battle of seed 1, and the greedy duels of seeds 1 to 20 in one
# process. The kernel (the arithmetic a battle frame cannot avoid, over flat arrays) is built from
# KERNEL_SOURCE as its first lines say; without one the kernel's columns are left out.
set -euo pipefail

rounds=11
kernel_source=
while getopts "n:k:" flag; do
    case $flag in
        n) rounds=$OPTARG ;;
        k) kernel_source=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if (($# == 0)); then
    echo "usage: $0 [-n ROUNDS] [-k KERNEL_SOURCE] NAME=QUELLMARK [NAME=QUELLMARK ...]" >&2
    exit 2
fi
names=() bins=()
for arg in "$@"; do
    names+=("${arg%%=*}")
    bins+=("${arg#*=}")
    [[ -x ${bins[-1]} ]] || { echo "not a program: ${bins[-1]}" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
kernel=
if [[ -n $kernel_source ]]; then
    g++ -O2 -std=c++20 -ffp-contract=off "$kernel_source" -o "$work/kernel"
    kernel=$work/kernel
fi

battles=(team pvp)
declare -A args=(
    [team]="--mode team --policy greedy --seed 1"
    [pvp]="--mode pvp --policy greedy --seed 1 --runs 20 --jobs 1"
)

now() { echo "${EPOCHREALTIME/[.,]/}"; }  # microseconds, without starting a process

# One timed run; its wall time in microseconds on the first line, its output after it.
timed() {
    local start end
    start=$(now)
    "$@" >"$work/out"
    end=$(now)
    echo $((end - start))
}

# Battle seconds of a sim output: the sum over its summary lines.
battle_seconds() { grep -o '"battle_seconds":[0-9.]*' "$1" | cut -d: -f2 | awk '{s += $1} END {printf "%.6f", s}'; }

for ((r = 0; r < rounds; r++)); do
    if [[ -n $kernel ]]; then
        # The kernel's cost per battle second, from a run long enough to time well.
        "$kernel" 30 22 3600 >"$work/kernel.out"
        grep -o '"wall_seconds":[0-9.]*' "$work/kernel.out" | cut -d: -f2 | awk '{print $1 * 1e6 / 3600}' \
            >>"$work/kernel.per-second"
    fi
    for battle in "${battles[@]}"; do
        for i in "${!bins[@]}"; do
            # shellcheck disable=SC2086
            t=$(timed "${bins[$i]}" sim ${args[$battle]})
            echo "$t" >>"$work/$battle.$i.wall"
            battle_seconds "$work/out" >"$work/$battle.seconds"
        done
    done
done

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

printf "%-10s %-14s %10s %12s %10s %10s\n" battle build "wall s" "x real time" "gain" "x kernel"
for battle in "${battles[@]}"; do
    seconds=$(cat "$work/$battle.seconds")
    for i in "${!bins[@]}"; do
        wall=$(median <"$work/$battle.$i.wall")
        gain=$(paste "$work/$battle.0.wall" "$work/$battle.$i.wall" | awk '{print $1 / $2}' | median)
        versus=-
        if [[ -n $kernel ]]; then
            versus=$(paste "$work/$battle.$i.wall" "$work/kernel.per-second" |
                awk -v s="$seconds" '{print $1 / ($2 * s)}' | median)
            versus=$(printf "%.1f" "$versus")
        fi
        printf "%-10s %-14s %10.4f %12.0f %10.2f %10s\n" "$battle" "${names[$i]}" "$(awk -v w="$wall" 'BEGIN {print w / 1e6}')" \
            "$(awk -v w="$wall" -v s="$seconds" 'BEGIN {print s * 1e6 / w}')" "$gain" "$versus"
    done
done
echo "($rounds rounds; ${seconds} battle seconds in the last battle's runs)"
