# Sourced by the shell benchmarks: wall time of a command, and paired rounds of two commands.

# Wall time of a command in seconds.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  python3 -c "print(($end - $start) / 1e9)"
}

# paired_rounds ROUNDS NAME_A CMD_A NAME_B CMD_B: runs both commands ROUNDS times, alternating which
# goes first so drifting load hits both alike; prints each side's times and median, and the median
# of the per-round ratios B/A as "ratio X".
paired_rounds() {
  local rounds=$1 name_a=$2 cmd_a=$3 name_b=$4 cmd_b=$5 r
  local times_a=() times_b=()
  for r in $(seq 1 "$rounds"); do
    if [ $((r % 2)) -eq 1 ]; then
      times_a+=("$(seconds $cmd_a)"); times_b+=("$(seconds $cmd_b)")
    else
      times_b+=("$(seconds $cmd_b)"); times_a+=("$(seconds $cmd_a)")
    fi
  done
  python3 - "$name_a" "$name_b" "${times_a[*]}" "${times_b[*]}" <<'PY'
import statistics, sys
name_a, name_b = sys.argv[1], sys.argv[2]
a = [float(x) for x in sys.argv[3].split()]
b = [float(x) for x in sys.argv[4].split()]
print(f"{name_a} (s): " + " ".join(f"{x:.2f}" for x in a) + f"  median {statistics.median(a):.2f}")
print(f"{name_b} (s): " + " ".join(f"{x:.2f}" for x in b) + f"  median {statistics.median(b):.2f}")
print(f"{name_b} / {name_a}: ratio {statistics.median([y / x for x, y in zip(a, b)]):.3f}")
PY
}
